'use strict';

const { badRequest } = require('./errors');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Faults injected by tests: for the next `count` requests whose path matches (exactly, or by
// prefix when the pattern ends in "*") and, when given, whose method matches: wait `delayMs`,
// then drop the connection without an answer (`drop`), or answer `status` with `body` (and a
// Retry-After header when `retryAfter` is given), or else carry on normally.
class FaultInjector {
  constructor() {
    this.faults = [];
  }

  add(request) {
    const fault = {
      path: request.path,
      method: request.method ? String(request.method).toUpperCase() : null,
      count: request.count === undefined ? 1 : Number(request.count),
      status: request.status === undefined ? null : Number(request.status),
      delayMs: request.delayMs === undefined ? 0 : Number(request.delayMs),
      drop: request.drop === true,
      body: request.body,
      retryAfter: request.retryAfter === undefined ? null : String(request.retryAfter),
    };
    if (typeof fault.path !== 'string' || !fault.path.startsWith('/')) {
      throw badRequest('A fault needs a "path" starting with "/".');
    }
    if (!Number.isInteger(fault.count) || fault.count < 1) throw badRequest('"count" must be a positive integer.');
    if (fault.status !== null && !(Number.isInteger(fault.status) && fault.status >= 100 && fault.status <= 599)) {
      throw badRequest('"status" must be an HTTP status.');
    }
    if (!(fault.delayMs >= 0)) throw badRequest('"delayMs" must not be negative.');
    if (fault.status === null && !fault.drop && fault.delayMs === 0) {
      throw badRequest('A fault needs "status", "delayMs" or "drop".');
    }
    this.faults.push(fault);
    return fault;
  }

  clear() {
    this.faults = [];
  }

  take(req) {
    const fault = this.faults.find((f) => (f.method === null || f.method === req.method)
      && (f.path.endsWith('*') ? req.path.startsWith(f.path.slice(0, -1)) : req.path === f.path));
    if (!fault) return null;
    fault.count -= 1;
    if (fault.count === 0) this.faults.splice(this.faults.indexOf(fault), 1);
    return fault;
  }

  middleware() {
    return async (req, res, next) => {
      const fault = this.take(req);
      if (!fault) {
        next();
        return;
      }
      if (fault.delayMs > 0) await sleep(fault.delayMs);
      if (fault.drop) {
        req.socket.destroy();
        return;
      }
      if (fault.status === null) {
        next();
        return;
      }
      if (fault.retryAfter !== null) res.set('Retry-After', fault.retryAfter);
      res.status(fault.status).json(fault.body === undefined
        ? { message: `Injected failure (${fault.status}).`, code: 'INJECTED_FAULT' }
        : fault.body);
    };
  }
}

module.exports = { FaultInjector };

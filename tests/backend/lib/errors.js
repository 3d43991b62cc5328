'use strict';

// A failure with the error body the console reads: message, code and any extra keys
// (attemptsRemaining, retryAfterSeconds).
class HttpError extends Error {
  constructor(status, message, code, extra = {}) {
    super(message);
    this.status = status;
    this.code = code;
    this.extra = extra;
  }

  toBody() {
    return { message: this.message, code: this.code, ...this.extra };
  }
}

const badRequest = (message, code = 'VALIDATION_ERROR', extra) =>
  new HttpError(400, message, code, extra);
const unauthorized = (message, code) => new HttpError(401, message, code);
const forbidden = (message = 'You do not have permission to do this.', code = 'FORBIDDEN') =>
  new HttpError(403, message, code);
const notFound = (message = 'Not found.', code = 'NOT_FOUND') => new HttpError(404, message, code);

module.exports = { HttpError, badRequest, unauthorized, forbidden, notFound };

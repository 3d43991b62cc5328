'use strict';

const crypto = require('crypto');
const { badRequest, HttpError } = require('./errors');

const CODE_LIFETIME_MS = 10 * 60 * 1000;
const TICKET_LIFETIME_MS = 30 * 60 * 1000;
const ATTEMPTS_PER_CODE = 5;

// One-time e-mail codes for registration ("signup") and password reset ("reset"). There is
// no mail here: every code sent is handed to `deliver` (printed) and kept for the tests.
class CodeDesk {
  constructor({ resendCooldownSeconds, deliver }) {
    this.resendCooldownSeconds = resendCooldownSeconds;
    this.deliver = deliver;
    this.reset();
  }

  reset() {
    this.codes = new Map(); // `${purpose}:${email}` -> { code, expiresAt, attemptsRemaining, sentAt }
    this.tickets = new Map(); // ticket -> { purpose, email, expiresAt }
    this.presets = new Map(); // `${purpose}:${email}` -> the code the next send gives
  }

  static key(purpose, email) {
    return `${purpose}:${email.toLowerCase()}`;
  }

  pending(purpose, email) {
    return this.codes.get(CodeDesk.key(purpose, email)) || null;
  }

  // Refuses a resend within the cooldown with 429 and retryAfterSeconds.
  checkCooldown(purpose, email) {
    const entry = this.pending(purpose, email);
    if (!entry) return;
    const waitMs = entry.sentAt + this.resendCooldownSeconds * 1000 - Date.now();
    if (waitMs > 0) {
      const seconds = Math.ceil(waitMs / 1000);
      throw new HttpError(429, `Please wait ${seconds} seconds before asking for a new code.`,
        'CODE_COOLDOWN', { retryAfterSeconds: seconds });
    }
  }

  // Tests choose the code that the next send to the address gives.
  presetNextCode(purpose, email, code) {
    this.presets.set(CodeDesk.key(purpose, email), code);
  }

  send(purpose, email) {
    const key = CodeDesk.key(purpose, email);
    const code = this.presets.get(key) || String(crypto.randomInt(0, 1000000)).padStart(6, '0');
    this.presets.delete(key);
    this.codes.set(key, {
      email,
      code,
      expiresAt: Date.now() + CODE_LIFETIME_MS,
      attemptsRemaining: ATTEMPTS_PER_CODE,
      sentAt: Date.now(),
    });
    this.deliver(purpose, email, code);
  }

  lastCode(purpose, email) {
    const entry = this.pending(purpose, email);
    return entry ? entry.code : null;
  }

  // Checks a code; on success the code is used up and a ticket (verify or reset token)
  // for the next step is given.
  verify(purpose, email, otp) {
    const key = CodeDesk.key(purpose, email);
    const entry = this.codes.get(key);
    if (!entry) throw badRequest('No code was requested for this email.', 'NO_PENDING_CODE');
    if (entry.expiresAt <= Date.now()) {
      this.codes.delete(key);
      throw badRequest('This code has expired. Request a new one.', 'CODE_EXPIRED');
    }
    if (entry.attemptsRemaining <= 0) {
      throw badRequest('Too many incorrect attempts. Request a new code.', 'CODE_LOCKED',
        { attemptsRemaining: 0 });
    }
    const given = Buffer.from(String(otp ?? '').trim());
    const expected = Buffer.from(entry.code);
    if (given.length !== expected.length || !crypto.timingSafeEqual(given, expected)) {
      entry.attemptsRemaining -= 1;
      throw badRequest('Incorrect code.', 'INVALID_CODE', { attemptsRemaining: entry.attemptsRemaining });
    }
    this.codes.delete(key);
    const ticket = crypto.randomBytes(24).toString('base64url');
    this.tickets.set(ticket, { purpose, email, expiresAt: Date.now() + TICKET_LIFETIME_MS });
    return ticket;
  }

  // Uses up a ticket and gives its e-mail, or null when it is unknown or expired.
  redeem(purpose, ticket) {
    const entry = typeof ticket === 'string' ? this.tickets.get(ticket) : undefined;
    if (!entry || entry.purpose !== purpose) return null;
    this.tickets.delete(ticket);
    return entry.expiresAt > Date.now() ? entry.email : null;
  }
}

module.exports = { CodeDesk, ATTEMPTS_PER_CODE };

'use strict';

const { HttpError } = require('./errors');

// Counts failed sign-ins per e-mail (known or not, so that the answers do not tell which
// addresses have accounts) and locks the address for a while after too many.
class LoginLockout {
  constructor({ maxAttempts, lockSeconds }) {
    this.maxAttempts = maxAttempts;
    this.lockSeconds = lockSeconds;
    this.reset();
  }

  reset() {
    this.entries = new Map(); // email -> { failures, lockedUntil }
  }

  static key(email) {
    return email.trim().toLowerCase();
  }

  checkNotLocked(email) {
    const entry = this.entries.get(LoginLockout.key(email));
    if (!entry || !entry.lockedUntil) return;
    const waitMs = entry.lockedUntil - Date.now();
    if (waitMs <= 0) {
      this.entries.delete(LoginLockout.key(email));
      return;
    }
    throw this.lockedError(Math.ceil(waitMs / 1000));
  }

  lockedError(seconds) {
    const minutes = Math.ceil(seconds / 60);
    return new HttpError(429,
      `Too many failed attempts. Try again in ${minutes} minute${minutes === 1 ? '' : 's'}.`,
      'ACCOUNT_LOCKED', { attemptsRemaining: 0, retryAfterSeconds: seconds });
  }

  // Records a failure and gives the error to answer with.
  failure(email) {
    const key = LoginLockout.key(email);
    const entry = this.entries.get(key) || { failures: 0, lockedUntil: 0 };
    entry.failures += 1;
    this.entries.set(key, entry);
    const attemptsRemaining = this.maxAttempts - entry.failures;
    if (attemptsRemaining <= 0) {
      entry.lockedUntil = Date.now() + this.lockSeconds * 1000;
      return this.lockedError(this.lockSeconds);
    }
    return new HttpError(401, 'Invalid email or password.', 'INVALID_CREDENTIALS', { attemptsRemaining });
  }

  success(email) {
    this.entries.delete(LoginLockout.key(email));
  }
}

module.exports = { LoginLockout };

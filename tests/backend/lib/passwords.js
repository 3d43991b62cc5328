'use strict';

const crypto = require('crypto');

// Passwords are kept only as salted scrypt hashes, even in this in-memory stand-in.
function hashPassword(password) {
  const salt = crypto.randomBytes(16);
  const hash = crypto.scryptSync(password, salt, 32);
  return `${salt.toString('hex')}:${hash.toString('hex')}`;
}

function verifyPassword(password, stored) {
  if (typeof password !== 'string' || typeof stored !== 'string') return false;
  const [saltHex, hashHex] = stored.split(':');
  const expected = Buffer.from(hashHex, 'hex');
  const actual = crypto.scryptSync(password, Buffer.from(saltHex, 'hex'), expected.length);
  return crypto.timingSafeEqual(expected, actual);
}

// The console's rule for new passwords (change, reset): at least 10 characters with a
// letter and a digit. Gives the refusal message, or null when the password passes.
function newPasswordProblem(password) {
  if (typeof password !== 'string' || password.length === 0) return 'Password is required';
  if (password.length < 10) return 'Use at least 10 characters';
  if (!/[A-Za-z]/.test(password) || !/[0-9]/.test(password)) {
    return 'Include at least one letter and one number';
  }
  return null;
}

module.exports = { hashPassword, verifyPassword, newPasswordProblem };

'use strict';

const express = require('express');
const { HttpError, badRequest, unauthorized, forbidden } = require('./errors');
const { hashPassword, verifyPassword, newPasswordProblem } = require('./passwords');
const { newId } = require('./store');

const EMAIL_PATTERN = /^[^\s@]+@[^\s@]+\.[^\s@]{2,}$/;
const text = (value) => (typeof value === 'string' ? value : '');

function requireEmail(body) {
  const email = text(body.email).trim();
  if (!email) throw badRequest('Email is required.');
  if (!EMAIL_PATTERN.test(email)) throw badRequest('Enter a valid email address.');
  return email;
}

// Middleware: the signed-in user from a valid bearer token, as req.user; 401 otherwise.
function requireAuth({ store, tokens }) {
  return (req, _res, next) => {
    const header = req.get('authorization') || '';
    const match = /^Bearer (.+)$/.exec(header);
    if (!match) throw unauthorized('Please sign in to continue.', 'TOKEN_MISSING');
    const claims = tokens.verifyAccess(match[1]);
    const user = store.userById(claims.sub);
    if (!user || !user.active) throw unauthorized('Your account is no longer active.', 'ACCOUNT_DISABLED');
    req.user = user;
    next();
  };
}

// Middleware: the signed-in user's hotel, as req.hotel; 403 while the account has none yet.
function requireHotel({ store }) {
  return (req, _res, next) => {
    const hotel = store.hotelOf(req.user);
    if (!hotel) {
      throw forbidden('Restaurant not created yet. Set up your hotel to continue.', 'RESTAURANT_NOT_CREATED');
    }
    req.hotel = hotel;
    next();
  };
}

const publicUser = (user) => ({ _id: user._id, name: user.name, email: user.email });

function authRoutes(ctx) {
  const { store, tokens, codes, lockout } = ctx;
  const router = express.Router();
  const auth = requireAuth(ctx);
  const authResult = (user) => ({ ...tokens.issuePair(user), user: publicUser(user) });

  router.post('/auth/login', (req, res) => {
    const email = text(req.body.email).trim();
    const password = req.body.password;
    if (!email || typeof password !== 'string' || password.length === 0) {
      throw badRequest('Email and password are required.');
    }
    lockout.checkNotLocked(email);
    const user = store.userByEmail(email);
    if (!user || !verifyPassword(password, user.passwordHash)) throw lockout.failure(email);
    if (!user.active) throw forbidden('This account has been disabled. Ask the hotel owner.', 'ACCOUNT_DISABLED');
    lockout.success(email);
    res.json(authResult(user));
  });

  router.post('/auth/refresh', (req, res) => {
    const refreshToken = req.body.refreshToken;
    if (typeof refreshToken !== 'string' || !refreshToken) {
      throw badRequest('Refresh token is required.', 'REFRESH_MISSING');
    }
    const user = store.userById(tokens.consumeRefresh(refreshToken));
    if (!user || !user.active) {
      throw unauthorized('Your session has ended. Please sign in again.', 'REFRESH_INVALID');
    }
    res.json(authResult(user));
  });

  // Holding the refresh token is proof enough to end its session, so sign-out works even
  // when the access token has already expired (no refresh that would mint a new session).
  router.post('/auth/logout', (req, res) => {
    tokens.revokeRefresh(req.body.refreshToken);
    res.json({ message: 'Signed out.' });
  });

  router.post('/auth/register/request', (req, res) => {
    const email = requireEmail(req.body);
    if (store.userByEmail(email)) {
      throw new HttpError(409, 'An account with this email already exists.', 'EMAIL_TAKEN');
    }
    codes.send('signup', email);
    res.json({ message: 'Verification code sent.' });
  });

  router.post('/auth/register/resend', (req, res) => {
    const email = requireEmail(req.body);
    if (!codes.pending('signup', email)) {
      throw badRequest('No code was requested for this email. Start again.', 'NO_PENDING_CODE');
    }
    codes.checkCooldown('signup', email);
    codes.send('signup', email);
    res.json({ message: 'A new code has been sent.' });
  });

  router.post('/auth/register/verify', (req, res) => {
    const email = requireEmail(req.body);
    res.json({ verifyToken: codes.verify('signup', email, req.body.otp) });
  });

  router.post('/auth/signup', (req, res) => {
    const name = text(req.body.name).trim();
    const password = req.body.password;
    if (!name) throw badRequest('Your name is required.');
    if (typeof password !== 'string' || password.length < 8) {
      throw badRequest('Password must be at least 8 characters.', 'WEAK_PASSWORD');
    }
    const email = codes.redeem('signup', req.body.verifyToken);
    if (!email) {
      throw badRequest('Your email verification has expired. Verify your email again.', 'VERIFY_TOKEN_INVALID');
    }
    if (store.userByEmail(email)) {
      throw new HttpError(409, 'An account with this email already exists.', 'EMAIL_TAKEN');
    }
    const user = {
      _id: newId(),
      restaurant: null,
      name,
      email,
      passwordHash: hashPassword(password),
      isOwner: true,
      active: true,
    };
    store.users.push(user);
    res.json(authResult(user));
  });

  router.post('/auth/forgot', (req, res) => {
    const email = requireEmail(req.body);
    codes.checkCooldown('reset', email);
    if (store.userByEmail(email)) codes.send('reset', email);
    res.json({ message: 'If an account exists for this email, a code has been sent.' });
  });

  router.post('/auth/forgot/verify', (req, res) => {
    const email = requireEmail(req.body);
    res.json({ resetToken: codes.verify('reset', email, req.body.otp) });
  });

  router.post('/auth/reset-password', (req, res) => {
    const problem = newPasswordProblem(req.body.newPassword);
    if (problem) throw badRequest(`${problem}.`, 'WEAK_PASSWORD');
    const user = store.userByEmail(codes.redeem('reset', req.body.resetToken));
    if (!user) throw badRequest('This reset link has expired. Request a new code.', 'RESET_TOKEN_INVALID');
    user.passwordHash = hashPassword(req.body.newPassword);
    tokens.revokeAllRefresh(user._id);
    lockout.success(user.email);
    res.json({ message: 'Password updated.' });
  });

  router.get('/me', auth, requireHotel(ctx), (req, res) => {
    const { user, hotel } = req;
    const role = user.isOwner ? null : store.roleOf(user);
    res.json({
      _id: user._id,
      name: user.name,
      email: user.email,
      isOwner: user.isOwner,
      role: role ? { _id: role._id, name: role.name } : null,
      permissions: store.permissionsOf(user),
      notifyScopes: store.notifyScopesOf(user),
      restaurantId: hotel._id,
      restaurantName: hotel.name,
    });
  });

  // A new password signs out every other device: all refresh tokens of the user go and a
  // fresh pair is issued for this one.
  router.post('/me/password', auth, (req, res) => {
    const problem = newPasswordProblem(req.body.newPassword);
    if (problem) throw badRequest(`${problem}.`, 'WEAK_PASSWORD');
    req.user.passwordHash = hashPassword(req.body.newPassword);
    tokens.revokeAllRefresh(req.user._id);
    res.json(authResult(req.user));
  });

  return router;
}

module.exports = { authRoutes, requireAuth, requireHotel };

'use strict';

const express = require('express');
const { HttpError, badRequest, forbidden, notFound } = require('./errors');
const { requireAuth, requireHotel } = require('./auth');
const { hashPassword, newPasswordProblem } = require('./passwords');
const { newId } = require('./store');

const EMAIL_PATTERN = /^[^\s@]+@[^\s@]+\.[^\s@]{2,}$/;
const text = (value) => (typeof value === 'string' ? value : '');
const keyList = (value) => (Array.isArray(value) ? [...new Set(value.filter((key) => typeof key === 'string'))] : []);

// A staff account as the console reads it: the role filled in, never the password hash.
function staffView(store, user) {
  const role = store.roleOf(user);
  return {
    _id: user._id,
    name: user.name,
    email: user.email,
    active: user.active,
    role: role ? { _id: role._id, name: role.name } : null,
    useCustomAccess: Boolean(user.useCustomAccess),
    customPermissions: user.customPermissions || [],
    customNotifyScopes: user.customNotifyScopes || [],
  };
}

// The hotel's roles and staff accounts, for users with "staff.manage" (owners always). The
// owner's own account is listed but cannot be changed or removed here.
function staffRoutes(ctx) {
  const { store, tokens } = ctx;
  const router = express.Router();
  router.use(['/roles', '/staff'], requireAuth(ctx), requireHotel(ctx), (req, _res, next) => {
    if (!store.permissionsOf(req.user).includes('staff.manage')) throw forbidden();
    next();
  });

  const roleOfHotel = (req, id) => {
    const role = store.roles.find((r) => r._id === id && r.restaurant === req.hotel._id);
    if (!role) throw notFound('Role not found.');
    return role;
  };
  const memberOfHotel = (req) => {
    const member = store.users.find((u) => u._id === req.params.id && u.restaurant === req.hotel._id);
    if (!member) throw notFound('Staff member not found.');
    return member;
  };
  const notTheOwner = (member) => {
    if (member.isOwner) {
      throw forbidden("The owner's account cannot be changed or removed here.", 'OWNER_PROTECTED');
    }
  };
  const roleName = (value) => {
    const name = text(value).trim();
    if (!name) throw badRequest('Role name is required.');
    return name;
  };

  router.get('/roles', (req, res) => {
    res.json(store.roles.filter((role) => role.restaurant === req.hotel._id));
  });

  router.post('/roles', (req, res) => {
    const role = {
      _id: newId(),
      restaurant: req.hotel._id,
      name: roleName(req.body.name),
      permissions: keyList(req.body.permissions),
      notifyScopes: keyList(req.body.notifyScopes),
      isPreset: false,
    };
    store.roles.push(role);
    res.status(201).json(role);
  });

  router.put('/roles/:id', (req, res) => {
    const role = roleOfHotel(req, req.params.id);
    if ('name' in req.body) role.name = roleName(req.body.name);
    if ('permissions' in req.body) role.permissions = keyList(req.body.permissions);
    if ('notifyScopes' in req.body) role.notifyScopes = keyList(req.body.notifyScopes);
    res.json(role);
  });

  router.delete('/roles/:id', (req, res) => {
    const role = roleOfHotel(req, req.params.id);
    if (store.users.some((user) => user.role === role._id)) {
      throw new HttpError(409, 'Staff on this role must be moved to another role first.', 'ROLE_IN_USE');
    }
    store.roles = store.roles.filter((r) => r !== role);
    res.json({ message: 'Role deleted.' });
  });

  router.get('/staff', (req, res) => {
    res.json(store.users.filter((user) => user.restaurant === req.hotel._id).map((user) => staffView(store, user)));
  });

  router.post('/staff', (req, res) => {
    const name = text(req.body.name).trim();
    const email = text(req.body.email).trim();
    if (!name) throw badRequest('Name is required.');
    if (!EMAIL_PATTERN.test(email)) throw badRequest('Enter a valid email address.');
    const problem = newPasswordProblem(req.body.password);
    if (problem) throw badRequest(`${problem}.`, 'WEAK_PASSWORD');
    const role = roleOfHotel(req, req.body.roleId);
    if (store.userByEmail(email)) throw new HttpError(409, 'An account with this email already exists.', 'EMAIL_TAKEN');
    const member = {
      _id: newId(),
      restaurant: req.hotel._id,
      name,
      email,
      passwordHash: hashPassword(req.body.password),
      isOwner: false,
      role: role._id,
      useCustomAccess: false,
      customPermissions: [],
      customNotifyScopes: [],
      active: true,
    };
    store.users.push(member);
    res.status(201).json(staffView(store, member));
  });

  router.put('/staff/:id', (req, res) => {
    const member = memberOfHotel(req);
    notTheOwner(member);
    const { body } = req;
    if ('name' in body) {
      const name = text(body.name).trim();
      if (!name) throw badRequest('Name is required.');
      member.name = name;
    }
    if ('roleId' in body) member.role = body.roleId === null ? null : roleOfHotel(req, body.roleId)._id;
    if ('useCustomAccess' in body) member.useCustomAccess = body.useCustomAccess === true;
    if ('customPermissions' in body) member.customPermissions = keyList(body.customPermissions);
    if ('customNotifyScopes' in body) member.customNotifyScopes = keyList(body.customNotifyScopes);
    if ('active' in body) {
      member.active = body.active === true;
      // Stopping a sign-in ends every session of the account.
      if (!member.active) tokens.revokeAllRefresh(member._id);
    }
    res.json(staffView(store, member));
  });

  router.delete('/staff/:id', (req, res) => {
    const member = memberOfHotel(req);
    notTheOwner(member);
    tokens.revokeAllRefresh(member._id);
    store.users = store.users.filter((user) => user !== member);
    res.json({ message: 'Staff member removed.' });
  });

  router.post('/staff/:id/password', (req, res) => {
    const member = memberOfHotel(req);
    notTheOwner(member);
    const problem = newPasswordProblem(req.body.password);
    if (problem) throw badRequest(`${problem}.`, 'WEAK_PASSWORD');
    member.passwordHash = hashPassword(req.body.password);
    tokens.revokeAllRefresh(member._id);
    res.json({ message: 'Password reset.' });
  });

  return router;
}

module.exports = { staffRoutes };

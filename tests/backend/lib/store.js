'use strict';

const crypto = require('crypto');
const { buildSeed, PERMISSIONS, ALERT_SCOPES } = require('./seed');
const { hashPassword } = require('./passwords');

const newId = () => crypto.randomBytes(12).toString('hex');

// The in-memory data of the stand-in: the seed, changed by requests and reset on demand.
class Store {
  constructor({ ownerPassword, staffPassword }) {
    // Hashed once: a reset restores the demo passwords without paying for the hashing again.
    this.seedPasswords = {
      ownerPasswordHash: hashPassword(ownerPassword),
      staffPasswordHash: hashPassword(staffPassword),
    };
    this.reset();
  }

  reset() {
    Object.assign(this, buildSeed({ ...this.seedPasswords, hotelLogoUrl: this.hotelLogoUrl }));
  }

  userById(id) {
    return this.users.find((user) => user._id === id) || null;
  }

  userByEmail(email) {
    const wanted = String(email || '').trim().toLowerCase();
    return this.users.find((user) => user.email.toLowerCase() === wanted) || null;
  }

  hotelOf(user) {
    return this.hotels.find((hotel) => hotel._id === user.restaurant) || null;
  }

  roleOf(user) {
    return this.roles.find((role) => role._id === user.role) || null;
  }

  permissionsOf(user) {
    if (user.isOwner) return [...PERMISSIONS];
    if (user.useCustomAccess) return [...user.customPermissions];
    const role = this.roleOf(user);
    return role ? [...role.permissions] : [];
  }

  notifyScopesOf(user) {
    if (user.isOwner) return [...ALERT_SCOPES];
    if (user.useCustomAccess) return [...user.customNotifyScopes];
    const role = this.roleOf(user);
    return role ? [...role.notifyScopes] : [];
  }
}

module.exports = { Store, newId };

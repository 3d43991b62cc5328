'use strict';

const crypto = require('crypto');
const { unauthorized } = require('./errors');

const base64url = (data) => Buffer.from(data).toString('base64url');
const nowSeconds = () => Math.floor(Date.now() / 1000);

// Access tokens are HS256 JWTs signed with a secret made fresh for each process; refresh
// tokens are opaque, kept server-side, single use (rotated on every refresh) and revocable.
class TokenService {
  constructor({ accessTtlSeconds, refreshTtlSeconds }) {
    this.accessTtlSeconds = accessTtlSeconds;
    this.refreshTtlSeconds = refreshTtlSeconds;
    this.secret = crypto.randomBytes(32);
    this.refreshTokens = new Map(); // token -> { userId, expiresAt (ms) }
  }

  signAccess(user) {
    const header = base64url(JSON.stringify({ alg: 'HS256', typ: 'JWT' }));
    const iat = nowSeconds();
    const payload = base64url(JSON.stringify({
      sub: user._id,
      email: user.email,
      iat,
      exp: iat + this.accessTtlSeconds,
      jti: crypto.randomBytes(8).toString('hex'),
    }));
    return `${header}.${payload}.${this.signature(`${header}.${payload}`)}`;
  }

  signature(text) {
    return crypto.createHmac('sha256', this.secret).update(text).digest('base64url');
  }

  // The claims of a valid, unexpired access token; throws a 401 otherwise.
  verifyAccess(token) {
    const parts = typeof token === 'string' ? token.split('.') : [];
    if (parts.length !== 3) throw unauthorized('Invalid session token.', 'TOKEN_INVALID');
    const expected = Buffer.from(this.signature(`${parts[0]}.${parts[1]}`));
    const given = Buffer.from(parts[2]);
    if (expected.length !== given.length || !crypto.timingSafeEqual(expected, given)) {
      throw unauthorized('Invalid session token.', 'TOKEN_INVALID');
    }
    let claims;
    try {
      claims = JSON.parse(Buffer.from(parts[1], 'base64url').toString('utf8'));
    } catch {
      throw unauthorized('Invalid session token.', 'TOKEN_INVALID');
    }
    if (typeof claims.exp !== 'number' || claims.exp <= nowSeconds()) {
      throw unauthorized('Your session has expired.', 'TOKEN_EXPIRED');
    }
    return claims;
  }

  issueRefresh(user) {
    const token = crypto.randomBytes(32).toString('base64url');
    this.refreshTokens.set(token, {
      userId: user._id,
      expiresAt: Date.now() + this.refreshTtlSeconds * 1000,
    });
    return token;
  }

  // Takes the refresh token out of use and gives its user id, or null when it is unknown,
  // revoked or expired.
  consumeRefresh(token) {
    const entry = typeof token === 'string' ? this.refreshTokens.get(token) : undefined;
    if (!entry) return null;
    this.refreshTokens.delete(token);
    return entry.expiresAt > Date.now() ? entry.userId : null;
  }

  revokeRefresh(token) {
    if (typeof token === 'string') this.refreshTokens.delete(token);
  }

  // Revokes every refresh token, or only those of one user; gives how many went.
  revokeAllRefresh(userId = null) {
    let count = 0;
    for (const [token, entry] of this.refreshTokens) {
      if (userId === null || entry.userId === userId) {
        this.refreshTokens.delete(token);
        count += 1;
      }
    }
    return count;
  }

  issuePair(user) {
    return { token: this.signAccess(user), refreshToken: this.issueRefresh(user) };
  }
}

module.exports = { TokenService };

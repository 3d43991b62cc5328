'use strict';

const http = require('http');
const express = require('express');
const { HttpError, notFound } = require('./errors');
const { Store } = require('./store');
const { TokenService } = require('./tokens');
const { CodeDesk } = require('./codes');
const { LoginLockout } = require('./lockout');
const { FaultInjector } = require('./faults');
const { Realtime } = require('./realtime');
const { authRoutes } = require('./auth');
const { frontDeskRoutes } = require('./frontdesk');
const { menuRoutes } = require('./menu');
const { menuCatalogRoutes, menuCatalogControlRoutes } = require('./menucatalog');
const { menuItemRoutes } = require('./menuitems');
const { outletRoutes } = require('./outlets');
const { hotelRoutes } = require('./hotel');
const { conciergeRoutes } = require('./concierge');
const { staffRoutes } = require('./staff');
const { controlRoutes } = require('./control');
const { codeControlRoutes } = require('./codecontrols');
const { analyticsRoutes, menuAnalyticsRoutes } = require('./analytics');
const { tableRoutes, mediaRoutes, hotelLogoUrl } = require('./tables');

function errorHandler(log) {
  // Express knows an error handler by its four parameters.
  return (error, _req, res, _next) => {
    if (error instanceof HttpError) {
      res.status(error.status).json(error.toBody());
    } else if (error.type === 'entity.parse.failed') {
      res.status(400).json({ message: 'The request body is not valid JSON.', code: 'BAD_JSON' });
    } else {
      log(`internal error: ${error.stack || error}`);
      res.status(500).json({ message: 'Something went wrong on our side.', code: 'INTERNAL' });
    }
  };
}

// Builds the stand-in: REST under /api, Socket.IO on the same server, test controls
// under /__test. Nothing listens until listen() is called.
function createBackend(options) {
  const log = options.log || ((line) => console.log(line));
  const store = new Store({ ownerPassword: options.ownerPassword, staffPassword: options.staffPassword });
  const tokens = new TokenService({
    accessTtlSeconds: options.accessTtlSeconds,
    refreshTtlSeconds: options.refreshTtlSeconds,
  });
  const codes = new CodeDesk({
    resendCooldownSeconds: options.resendCooldownSeconds,
    deliver: (purpose, email, code) => log(`e-mail code (${purpose}) for ${email}: ${code}`),
  });
  const lockout = new LoginLockout({ maxAttempts: options.maxLoginAttempts, lockSeconds: options.lockSeconds });
  const faults = new FaultInjector();

  const app = express();
  app.disable('x-powered-by');
  app.set('etag', false);
  const server = http.createServer(app);
  const realtime = new Realtime(server, { store, tokens });
  const ctx = { store, tokens, codes, lockout, faults, realtime, log };

  app.use(express.json());
  app.use((req, _res, next) => {
    // Express 5 leaves the body undefined when none was sent.
    if (req.body === null || typeof req.body !== 'object') req.body = {};
    next();
  });
  app.use('/__test', controlRoutes(ctx), codeControlRoutes(ctx), menuCatalogControlRoutes(ctx));
  app.use(faults.middleware());
  app.use('/api',
    authRoutes(ctx),
    frontDeskRoutes(ctx),
    menuRoutes(ctx),
    hotelRoutes(ctx),
    conciergeRoutes(ctx),
    analyticsRoutes(ctx),
    menuItemRoutes(ctx),
    tableRoutes(ctx),
    menuCatalogRoutes(ctx),
    outletRoutes(ctx),
    staffRoutes(ctx));
  app.use(menuAnalyticsRoutes(ctx));
  app.use(mediaRoutes());
  app.use((_req, _res, next) => next(notFound()));
  app.use(errorHandler(log));

  return {
    ctx,
    server,
    listen(port) {
      return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', () => {
          const bound = server.address().port;
          // Nothing has changed yet: the seed is laid again with the logo's address on this port.
          store.hotelLogoUrl = hotelLogoUrl(`http://127.0.0.1:${bound}`);
          store.reset();
          resolve(bound);
        });
      });
    },
    close() {
      realtime.close();
      server.close();
    },
  };
}

module.exports = { createBackend };

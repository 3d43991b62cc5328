'use strict';

const express = require('express');
const { badRequest } = require('./errors');
const { loopbackOnly } = require('./control');

const PURPOSES = new Set(['signup', 'reset']);

// Test control under /__test: POST /codes {email, purpose, code} makes the next e-mail code
// sent to the address for that purpose the given one.
function codeControlRoutes({ codes }) {
  const router = express.Router();
  router.use(loopbackOnly);

  router.post('/codes', (req, res) => {
    const { email, purpose, code } = req.body;
    if (typeof email !== 'string' || !email.trim()) throw badRequest('"email" is required.');
    if (!PURPOSES.has(purpose)) throw badRequest('"purpose" must be "signup" or "reset".');
    if (typeof code !== 'string' || !/^[0-9]{6}$/.test(code)) throw badRequest('"code" must be six digits.');
    codes.presetNextCode(purpose, email.trim(), code);
    res.status(201).json({ email: email.trim(), purpose, code });
  });

  return router;
}

module.exports = { codeControlRoutes };

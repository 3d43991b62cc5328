#!/usr/bin/env node
'use strict';

// Stand-in backend of the Quorvane console, for tests and demos:
//   node tests/backend/server.js [--port N] [--access-ttl SECONDS] [--code-cooldown SECONDS]
//                                [--exit-with-stdin]
// Prints "listening on PORT" as its first line, then the demo sign-ins.

const { createBackend } = require('./lib/app');
const { DEMO_OWNER_EMAIL, DEMO_STAFF_EMAIL, DEMO_NEW_OWNER_EMAIL } = require('./lib/seed');

const DEFAULT_OWNER_PASSWORD = 'SeaviewOwner2026';
const DEFAULT_STAFF_PASSWORD = 'SeaviewKitchen2026';

function fail(message) {
  process.stderr.write(`stand-in backend: ${message}\n`);
  process.exit(2);
}

function wholeNumber(name, text, min = 0) {
  const value = Number(text);
  if (!Number.isInteger(value) || value < min) fail(`${name} must be a whole number of at least ${min}`);
  return value;
}

function parseArguments(argv) {
  const env = process.env;
  const options = {
    port: 8787,
    accessTtlSeconds: wholeNumber('QUORVANE_ACCESS_TTL', env.QUORVANE_ACCESS_TTL ?? '900'),
    refreshTtlSeconds: 30 * 24 * 3600,
    resendCooldownSeconds: wholeNumber('QUORVANE_CODE_COOLDOWN', env.QUORVANE_CODE_COOLDOWN ?? '30'),
    maxLoginAttempts: 5,
    lockSeconds: 15 * 60,
    exitWithStdin: false,
  };
  for (let i = 0; i < argv.length; i += 1) {
    const flag = argv[i];
    if (flag === '--exit-with-stdin') {
      options.exitWithStdin = true;
      continue;
    }
    const value = argv[i + 1];
    if (value === undefined) fail(`${flag} needs a value`);
    if (flag === '--port') options.port = wholeNumber('--port', value);
    else if (flag === '--access-ttl') options.accessTtlSeconds = wholeNumber('--access-ttl', value);
    else if (flag === '--code-cooldown') options.resendCooldownSeconds = wholeNumber('--code-cooldown', value);
    else fail(`unknown option ${flag}`);
    i += 1;
  }
  if (options.port > 65535) fail('--port must be at most 65535');
  return options;
}

// A password set through the environment is not echoed; the built-in default is printed so
// that a demo can sign in.
function demoPassword(variable, fallback) {
  const given = process.env[variable];
  return given
    ? { password: given, shown: `(from ${variable})` }
    : { password: fallback, shown: `${fallback}  (set ${variable} to change)` };
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const owner = demoPassword('QUORVANE_DEMO_OWNER_PASSWORD', DEFAULT_OWNER_PASSWORD);
  const staff = demoPassword('QUORVANE_DEMO_STAFF_PASSWORD', DEFAULT_STAFF_PASSWORD);
  const backend = createBackend({ ...options, ownerPassword: owner.password, staffPassword: staff.password });
  let port;
  try {
    port = await backend.listen(options.port);
  } catch (error) {
    fail(`cannot listen on 127.0.0.1:${options.port}: ${error.message}`);
  }
  console.log(`listening on ${port}`);
  console.log(`demo sign-in (owner):       ${DEMO_OWNER_EMAIL} / ${owner.shown}`);
  console.log(`demo sign-in (orders only): ${DEMO_STAFF_EMAIL} / ${staff.shown}`);
  console.log(`demo sign-in (no hotel yet): ${DEMO_NEW_OWNER_EMAIL} / the owner's password`);
  console.log(`test controls: http://127.0.0.1:${port}/__test/ (see tests/backend/README.md)`);

  const stop = () => {
    backend.close();
    process.exit(0);
  };
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
  if (options.exitWithStdin) {
    // The parent holds our stdin open; when it goes away, even by a crash, so do we.
    process.stdin.on('end', stop);
    process.stdin.on('error', stop);
    process.stdin.resume();
  }
}

main();

'use strict';

const crypto = require('crypto');
const express = require('express');
const zlib = require('zlib');
const { badRequest, forbidden, notFound } = require('./errors');
const { requireAuth, requireHotel } = require('./auth');
const { newId } = require('./store');

const MAX_BULK_ENTRIES = 500;
const HOTEL_LOGO_PATH = '/media/hotel-logo.png';

const text = (value) => (typeof value === 'string' ? value.trim() : '');

// The demo hotel's logo address on this stand-in, once it knows where it listens.
const hotelLogoUrl = (origin) => (origin ? `${origin}${HOTEL_LOGO_PATH}` : undefined);

// A guest link names the room by its access code: short, unguessable, unique.
function newAccessCode(store, number) {
  const stem = (number || 'room').toLowerCase().replace(/[^a-z0-9]+/g, '').slice(0, 8) || 'room';
  for (;;) {
    const code = `qr${stem}-${crypto.randomBytes(3).toString('hex')}`;
    if (!store.rooms.some((r) => r.accessCode === code)) return code;
  }
}

// Reads one room of a create request; label and number are required texts.
function roomEntry(entry) {
  if (entry === null || typeof entry !== 'object') throw badRequest('Each room needs a label and a number.');
  const label = text(entry.label);
  const locationIdentifier = text(entry.locationIdentifier);
  if (!label || !locationIdentifier) throw badRequest('Each room needs a label and a number.');
  const batch = {};
  if (text(entry.batchId)) batch.batchId = text(entry.batchId);
  if (text(entry.batchLabel)) batch.batchLabel = text(entry.batchLabel);
  return { label, locationIdentifier, ...batch };
}

// --- a small PNG, drawn here so that the stand-in ships no picture of its own ---

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function pngChunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// A sea-blue disc with a white wave and a sun: the demo hotel's mark, 128 x 128.
function drawHotelLogo() {
  const size = 128;
  const rows = [];
  for (let y = 0; y < size; y += 1) {
    const row = Buffer.alloc(1 + size * 4);
    for (let x = 0; x < size; x += 1) {
      const dx = x - 63.5;
      const dy = y - 63.5;
      let rgba = [0, 0, 0, 0];
      if (dx * dx + dy * dy <= 63 * 63) {
        const wave = 78 + 8 * Math.sin(x / 10);
        const sun = (x - 64) ** 2 + (y - 48) ** 2 <= 18 * 18;
        if (sun) rgba = [255, 196, 61, 255];
        else if (y > wave && y < wave + 10) rgba = [255, 255, 255, 255];
        else rgba = y > wave ? [14, 116, 144, 255] : [56, 189, 248, 255];
      }
      Buffer.from(rgba).copy(row, 1 + x * 4);
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8); // 8-bit RGBA
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    pngChunk('IHDR', header),
    pngChunk('IDAT', zlib.deflateSync(Buffer.concat(rows))),
    pngChunk('IEND', Buffer.alloc(0)),
  ]);
}

// Creating and deleting room QR codes: for those who manage the hotel's settings.
function tableRoutes(ctx) {
  const { store } = ctx;
  const router = express.Router();
  const mayManage = (req, _res, next) => {
    if (!store.permissionsOf(req.user).includes('settings.manage')) throw forbidden();
    next();
  };
  const guard = [requireAuth(ctx), requireHotel(ctx), mayManage];
  const ownRooms = (req) => store.rooms.filter((r) => r.restaurant === req.hotel._id);

  const addRoom = (req, entry) => {
    const room = {
      _id: newId(),
      restaurant: req.hotel._id,
      ...entry,
      accessCode: newAccessCode(store, entry.locationIdentifier),
      status: 'active',
      qrActive: 'auto',
      createdAt: new Date().toISOString(),
    };
    store.rooms.push(room);
    return room;
  };

  router.post('/table', ...guard, (req, res) => {
    const { label, locationIdentifier } = roomEntry(req.body);
    res.status(201).json(addRoom(req, { label, locationIdentifier }));
  });

  router.post('/table/bulk', ...guard, (req, res) => {
    const { entries } = req.body;
    if (!Array.isArray(entries) || entries.length === 0) throw badRequest('Add at least one room.');
    if (entries.length > MAX_BULK_ENTRIES) throw badRequest(`Create at most ${MAX_BULK_ENTRIES} rooms at a time.`);
    const rooms = entries.map(roomEntry); // all checked before any is added
    res.status(201).json(rooms.map((entry) => addRoom(req, entry)));
  });

  router.delete('/table/:id', ...guard, (req, res) => {
    const room = ownRooms(req).find((r) => r._id === req.params.id);
    if (!room) throw notFound('Room QR not found.');
    store.rooms = store.rooms.filter((r) => r !== room);
    res.json({ deleted: true });
  });

  // Everything at once only with the explicit confirmation in the query.
  router.delete('/table', ...guard, (req, res) => {
    if (req.query.confirm !== 'DELETE') throw badRequest('Confirm with confirm=DELETE.', 'CONFIRMATION_REQUIRED');
    const before = store.rooms.length;
    store.rooms = store.rooms.filter((r) => r.restaurant !== req.hotel._id);
    res.json({ deletedCount: before - store.rooms.length });
  });

  return router;
}

// The hotel logo the seed points at; public, as a hotel's logo on its guest pages is.
function mediaRoutes() {
  const router = express.Router();
  const logo = drawHotelLogo();
  router.get(HOTEL_LOGO_PATH, (_req, res) => {
    res.type('png').send(logo);
  });
  return router;
}

module.exports = { tableRoutes, mediaRoutes, hotelLogoUrl };

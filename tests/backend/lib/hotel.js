'use strict';

const express = require('express');
const { HttpError, badRequest, forbidden } = require('./errors');
const { requireAuth, requireHotel } = require('./auth');
const { newId } = require('./store');

const text = (value) => (typeof value === 'string' ? value.trim() : '');
const PROFILE_TEXTS = [
  'name', 'description', 'phone', 'address', 'locationLink', 'Instaurl', 'logo', 'banner', 'bannerVideo',
  'timezone', 'country', 'staffLanguage', 'defaultGuestLanguage',
];

function slugOf(name) {
  const slug = name.toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-+|-+$/g, '');
  return `${slug || 'hotel'}-${newId().slice(0, 6)}`;
}

function requiredName(value) {
  const name = text(value);
  if (!name) throw badRequest('Hotel name is required.');
  return name;
}

// The texts, appearance and food types a profile body may set.
function applyProfile(hotel, body) {
  for (const key of PROFILE_TEXTS) {
    if (key in body) hotel[key] = text(body[key]);
  }
  if (body.menuAppearance && typeof body.menuAppearance === 'object') hotel.menuAppearance = { ...body.menuAppearance };
  if (Array.isArray(body.foodTypes)) hotel.foodTypes = body.foodTypes.filter((type) => typeof type === 'string');
  if (body.qrSettings && typeof body.qrSettings === 'object') hotel.qrSettings = { ...body.qrSettings };
}

// The signed-in user's hotel: read it, set it up (an account without one), change it (owners
// and "settings.manage") and delete it with everything under it (owners, confirm=DELETE).
function hotelRoutes(ctx) {
  const { store, tokens } = ctx;
  const router = express.Router();
  const withHotel = [requireAuth(ctx), requireHotel(ctx)];

  router.get('/restaurant', ...withHotel, (req, res) => {
    res.json(req.hotel);
  });

  router.post('/restaurant', requireAuth(ctx), (req, res) => {
    if (store.hotelOf(req.user)) throw new HttpError(409, 'Your hotel is already set up.', 'RESTAURANT_EXISTS');
    const name = requiredName(req.body.name);
    const hotel = { _id: newId(), name, qrSlug: slugOf(name), foodTypes: [] };
    applyProfile(hotel, req.body);
    store.hotels.push(hotel);
    req.user.restaurant = hotel._id;
    req.user.isOwner = true;
    res.status(201).json(hotel);
  });

  router.put('/restaurant', ...withHotel, (req, res) => {
    if (!store.permissionsOf(req.user).includes('settings.manage')) throw forbidden();
    if ('name' in req.body) requiredName(req.body.name);
    applyProfile(req.hotel, req.body);
    res.json(req.hotel);
  });

  router.delete('/restaurant', ...withHotel, (req, res) => {
    if (!req.user.isOwner) throw forbidden('Only the owner can delete the hotel.');
    if (req.query.confirm !== 'DELETE') throw badRequest('Confirm the deletion with confirm=DELETE.');
    const hotelId = req.hotel._id;
    for (const user of store.users.filter((u) => u.restaurant === hotelId && u !== req.user)) {
      tokens.revokeAllRefresh(user._id);
    }
    for (const [key, records] of Object.entries(store)) {
      if (Array.isArray(records) && key !== 'users') {
        store[key] = records.filter((record) => record.restaurant !== hotelId && record._id !== hotelId);
      }
    }
    store.users = store.users.filter((u) => u.restaurant !== hotelId || u === req.user);
    req.user.restaurant = null;
    res.json({ message: 'Hotel deleted.' });
  });

  return router;
}

module.exports = { hotelRoutes };

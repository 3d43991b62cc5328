'use strict';

const express = require('express');
const { HttpError, badRequest, forbidden, notFound } = require('./errors');
const { requireAuth, requireHotel } = require('./auth');
const { newId } = require('./store');
const { isOpenNow } = require('./menu');

// What an outlet's body may set; anything else is ignored.
const TEXT_FIELDS = ['name', 'type', 'description', 'logo', 'coverImage', 'coverVideo', 'address', 'locationLink',
  'phone', 'Instaurl', 'closedMessage'];
const OBJECT_FIELDS = ['availability', 'menuAppearance', 'menuOpenPopup'];

const slugOf = (name) => name.toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-+|-+$/g, '') || 'outlet';

function pickOutletFields(body) {
  const fields = {};
  for (const key of TEXT_FIELDS) {
    if (key in body) {
      if (typeof body[key] !== 'string') throw badRequest(`${key} must be text.`);
      fields[key] = key === 'name' ? body[key].trim() : body[key];
    }
  }
  for (const key of OBJECT_FIELDS) {
    if (key in body) {
      if (body[key] === null || typeof body[key] !== 'object' || Array.isArray(body[key])) {
        throw badRequest(`${key} must be an object.`);
      }
      fields[key] = body[key];
    }
  }
  if ('foodTypes' in body) {
    if (!Array.isArray(body.foodTypes) || body.foodTypes.some((t) => typeof t !== 'string')) {
      throw badRequest('foodTypes must be a list of texts.');
    }
    fields.foodTypes = body.foodTypes;
  }
  if ('active' in body) {
    if (typeof body.active !== 'boolean') throw badRequest('active must be true or false.');
    fields.active = body.active;
  }
  if ('name' in fields && !fields.name) throw badRequest('Outlet name is required.');
  return fields;
}

// The outlet changes of the outlets page: create, update (also the active switch), reorder,
// make main and delete. The outlet GET lives with the other menu reads.
function outletRoutes(ctx) {
  const { store } = ctx;
  const router = express.Router();
  const guard = [requireAuth(ctx), requireHotel(ctx), (req, _res, next) => {
    if (!store.permissionsOf(req.user).includes('menu.manage')) throw forbidden();
    next();
  }];

  const own = (req) => store.outlets.filter((o) => o.restaurant === req.hotel._id);
  const ownOutlet = (req) => {
    const outlet = own(req).find((o) => o._id === req.params.id);
    if (!outlet) throw notFound('Outlet not found.', 'OUTLET_NOT_FOUND');
    return outlet;
  };
  const view = (outlet) => ({ ...outlet, isWithinHours: isOpenNow(outlet.availability, new Date()) });

  router.post('/outlets', ...guard, (req, res) => {
    const fields = pickOutletFields(req.body);
    if (!fields.name) throw badRequest('Outlet name is required.');
    const outlets = own(req);
    const outlet = {
      type: 'restaurant',
      active: true,
      foodTypes: ['veg'],
      availability: { type: 'always' },
      menuOpenPopup: { isEnabled: false, title: 'NOTE', message: '', buttonText: 'Continue' },
      ...fields,
      _id: newId(),
      restaurant: req.hotel._id,
      slug: slugOf(fields.name),
      // The first outlet of a hotel is its main one.
      isDefault: outlets.length === 0,
      sortOrder: outlets.reduce((last, o) => Math.max(last, o.sortOrder ?? 0), -1) + 1,
    };
    store.outlets.push(outlet);
    res.status(201).json(view(outlet));
  });

  // Declared before /outlets/:id, which would take "reorder" for an id.
  router.put('/outlets/reorder', ...guard, (req, res) => {
    const { order } = req.body;
    if (!Array.isArray(order) || order.some((id) => typeof id !== 'string')) {
      throw badRequest('order must be a list of outlet ids.');
    }
    const outlets = own(req);
    const known = new Set(outlets.map((o) => o._id));
    if (order.some((id) => !known.has(id)) || new Set(order).size !== order.length) {
      throw badRequest('order must name each of the hotel\'s outlets once.');
    }
    order.forEach((id, index) => {
      outlets.find((o) => o._id === id).sortOrder = index;
    });
    // Outlets the list left out follow, in their old order.
    outlets.filter((o) => !order.includes(o._id))
      .sort((a, b) => a.sortOrder - b.sortOrder)
      .forEach((o, index) => { o.sortOrder = order.length + index; });
    res.json({ ok: true });
  });

  router.put('/outlets/:id', ...guard, (req, res) => {
    const outlet = ownOutlet(req);
    const fields = pickOutletFields(req.body);
    Object.assign(outlet, fields);
    if (fields.name) outlet.slug = slugOf(fields.name);
    res.json(view(outlet));
  });

  router.put('/outlets/:id/main', ...guard, (req, res) => {
    const outlet = ownOutlet(req);
    if (!outlet.active) throw badRequest('Activate this outlet first.', 'OUTLET_INACTIVE');
    for (const other of own(req)) other.isDefault = other === outlet;
    res.json(view(outlet));
  });

  router.delete('/outlets/:id', ...guard, (req, res) => {
    const outlet = ownOutlet(req);
    if (outlet.isDefault) throw badRequest('The main outlet cannot be deleted.', 'MAIN_OUTLET');
    if (store.menuItems.some((item) => item.outlet === outlet._id)) {
      throw new HttpError(409, 'This outlet still has menu items. Move or delete them first.', 'OUTLET_HAS_ITEMS');
    }
    const mine = (record) => record.outlet === outlet._id;
    store.mainCategories = store.mainCategories.filter((c) => !mine(c));
    store.subcategories = store.subcategories.filter((c) => !mine(c));
    store.outlets = store.outlets.filter((o) => o !== outlet);
    res.json({ ok: true });
  });

  return router;
}

module.exports = { outletRoutes };

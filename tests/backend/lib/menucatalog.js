'use strict';

const express = require('express');
const { badRequest, forbidden, notFound } = require('./errors');
const { requireAuth, requireHotel } = require('./auth');
const { loopbackOnly } = require('./control');
const { newId } = require('./store');

const SCHEDULE_TYPES = new Set(['always', 'once', 'daily', 'weekly']);
const HEX_COLOR = /^#[0-9a-f]{6}$/i;

const requiredName = (value, what) => {
  if (typeof value !== 'string' || !value.trim()) throw badRequest(`${what} name is required.`);
  return value.trim();
};
const wholeNumber = (value, key) => {
  if (!Number.isInteger(value)) throw badRequest(`"${key}" must be a whole number.`);
  return value;
};
const price = (value) => {
  if (typeof value !== 'number' || !Number.isFinite(value) || value < 0) {
    throw badRequest('"price" must be a number of 0 or more.');
  }
  return value;
};
const color = (value) => {
  if (typeof value !== 'string' || !HEX_COLOR.test(value)) throw badRequest('"color" must be #RRGGBB.');
  return value;
};
const schedule = (value) => {
  if (!value || typeof value !== 'object' || !SCHEDULE_TYPES.has(value.type)) {
    throw badRequest('"availability" needs a known "type".');
  }
  return value;
};
const image = (value) => {
  if (value === null) return undefined;
  if (typeof value !== 'string') throw badRequest('"image" must be a text or null.');
  return value;
};

// The writes of main categories, subcategories, add-ons and tags, and the add-on links of
// categories. Every request that reaches them is written to the store's request log, which
// the test controls below read and empty.
function menuCatalogRoutes(ctx) {
  const { store } = ctx;
  const router = express.Router();
  const guard = [requireAuth(ctx), requireHotel(ctx), (req, _res, next) => {
    store.menuCatalogRequests.push({ method: req.method, path: req.originalUrl, body: req.body });
    if (!store.permissionsOf(req.user).includes('menu.manage')) throw forbidden();
    next();
  }];

  const own = (list, req, id, what) => {
    const record = list.find((r) => r._id === id && r.restaurant === req.hotel._id);
    if (!record) throw notFound(`${what} not found.`);
    return record;
  };
  const outletFor = (req) => {
    const wanted = req.body.outlet;
    const outlets = store.outlets.filter((o) => o.restaurant === req.hotel._id);
    const outlet = wanted ? outlets.find((o) => o._id === wanted) : outlets.find((o) => o.isDefault);
    if (!outlet) throw notFound('Outlet not found.', 'OUTLET_NOT_FOUND');
    return outlet._id;
  };
  const knownAddOns = (req) => {
    const ids = req.body.addOns;
    if (!Array.isArray(ids)) throw badRequest('"addOns" must be a list of ids.');
    ids.forEach((id) => own(store.addOns, req, id, 'Add-on'));
    return [...new Set(ids)];
  };
  const withoutUndefined = (record) => Object.fromEntries(Object.entries(record).filter(([, v]) => v !== undefined));

  // The fields a category may change; a partial body changes only what it names.
  const categoryChanges = (body) => {
    const changes = {};
    if ('name' in body) changes.name = requiredName(body.name, 'Category');
    if ('order' in body) changes.order = wholeNumber(body.order, 'order');
    if ('availability' in body) changes.availability = schedule(body.availability);
    if ('image' in body) changes.image = image(body.image);
    return changes;
  };

  const categoryRoutes = (path, list, what, extra) => {
    router.post(path, ...guard, (req, res) => {
      const changes = categoryChanges({ order: 1, availability: { type: 'always' }, ...req.body, name: req.body.name });
      const record = withoutUndefined({
        _id: newId(), restaurant: req.hotel._id, outlet: outletFor(req), addOns: [], ...changes, ...extra.create(req),
      });
      store[list].push(record);
      res.status(201).json(record);
    });
    router.put(`${path}/:id`, ...guard, (req, res) => {
      const record = own(store[list], req, req.params.id, what);
      Object.assign(record, categoryChanges(req.body), extra.update(req));
      if (record.image === undefined) delete record.image;
      res.json(record);
    });
    router.delete(`${path}/:id`, ...guard, (req, res) => {
      const record = own(store[list], req, req.params.id, what);
      store[list] = store[list].filter((r) => r !== record);
      extra.remove(record);
      res.json({ message: `${what} deleted.` });
    });
    router.put(`/add-on${path}/:id/add-ons`, ...guard, (req, res) => {
      const record = own(store[list], req, req.params.id, what);
      record.addOns = knownAddOns(req);
      res.json(record);
    });
  };

  const parentOf = (req) => {
    if (!('mainCategory' in req.body)) return {};
    return { mainCategory: own(store.mainCategories, req, req.body.mainCategory, 'Main category')._id };
  };
  categoryRoutes('/main-category', 'mainCategories', 'Main category', {
    create: () => ({}),
    update: () => ({}),
    // Its subcategories and items go with it.
    remove: (main) => {
      store.subcategories = store.subcategories.filter((s) => s.mainCategory !== main._id);
      store.menuItems = store.menuItems.filter((i) => i.mainCategory !== main._id);
    },
  });
  categoryRoutes('/category', 'subcategories', 'Subcategory', {
    create: (req) => {
      const parent = parentOf(req);
      if (!parent.mainCategory) throw badRequest('"mainCategory" is required.');
      return parent;
    },
    update: parentOf,
    remove: (sub) => {
      store.menuItems.filter((i) => i.category === sub._id).forEach((i) => { i.category = null; });
    },
  });

  // Add-ons and tags: hotel-wide records with a name, their own fields and an order.
  const namedRoutes = (path, list, what, fields, forget) => {
    const changes = (body) => {
      const changed = {};
      if ('name' in body) changed.name = requiredName(body.name, what);
      for (const [key, check] of Object.entries(fields)) if (key in body) changed[key] = check(body[key]);
      if ('order' in body) changed.order = wholeNumber(body.order, 'order');
      return changed;
    };
    router.post(path, ...guard, (req, res) => {
      const record = {
        _id: newId(), restaurant: req.hotel._id, order: 0, ...changes({ ...req.body, name: req.body.name }),
      };
      for (const key of Object.keys(fields)) if (!(key in record)) fields[key](undefined);
      store[list].push(record);
      res.status(201).json(record);
    });
    router.put(`${path}/:id`, ...guard, (req, res) => {
      const record = own(store[list], req, req.params.id, what);
      Object.assign(record, changes(req.body));
      res.json(record);
    });
    router.delete(`${path}/:id`, ...guard, (req, res) => {
      const record = own(store[list], req, req.params.id, what);
      store[list] = store[list].filter((r) => r !== record);
      forget(record._id);
      res.json({ message: `${what} deleted.` });
    });
  };
  const without = (ids, id) => (ids || []).filter((other) => other !== id);
  namedRoutes('/add-on', 'addOns', 'Add-on', { price }, (id) => {
    for (const holder of [...store.mainCategories, ...store.subcategories, ...store.menuItems]) {
      holder.addOns = without(holder.addOns, id);
    }
  });
  namedRoutes('/tag', 'tags', 'Tag', { color }, (id) => {
    for (const item of store.menuItems) item.tags = without(item.tags, id);
  });

  return router;
}

// Test controls: GET /menu-catalog/requests gives the logged writes in arrival order,
// DELETE empties the log (a reset does too).
function menuCatalogControlRoutes({ store }) {
  const router = express.Router();
  router.use(loopbackOnly);
  router.get('/menu-catalog/requests', (_req, res) => res.json(store.menuCatalogRequests));
  router.delete('/menu-catalog/requests', (_req, res) => {
    store.menuCatalogRequests = [];
    res.json({ message: 'Log cleared.' });
  });
  return router;
}

module.exports = { menuCatalogRoutes, menuCatalogControlRoutes };

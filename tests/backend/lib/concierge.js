'use strict';

const express = require('express');
const { badRequest, forbidden, notFound } = require('./errors');
const { requireAuth, requireHotel } = require('./auth');
const { isOpenNow } = require('./menu');
const { newId } = require('./store');

const always = () => ({ type: 'always' });
const text = (value) => (typeof value === 'string' ? value : '');
const isSchedule = (value) => value !== null && typeof value === 'object' && !Array.isArray(value)
  && typeof value.type === 'string';

// The service catalogue (/service-type) and the attractions (/attraction) of the user's hotel.
// A main service is no record of its own: its order, hours and card image are kept on each
// of its services, and the category routes change them on every service of the key.
function conciergeRoutes(ctx) {
  const { store } = ctx;
  const router = express.Router();
  const signedIn = [requireAuth(ctx), requireHotel(ctx)];
  const permit = (key) => (req, _res, next) => {
    if (!store.permissionsOf(req.user).includes(key)) throw forbidden();
    next();
  };
  const services = [...signedIn, permit('services.manage')];
  const attractions = [...signedIn, permit('attractions.manage')];

  const ownServices = (req) => store.serviceTypes.filter((s) => s.restaurant === req.hotel._id);
  const ofKey = (req) => {
    const found = ownServices(req).filter((s) => s.category === req.params.key);
    if (found.length === 0) throw notFound('Main service not found.');
    return found;
  };
  const ownService = (req) => {
    const found = ownServices(req).find((s) => s._id === req.params.id);
    if (!found) throw notFound('Service not found.');
    return found;
  };
  const serviceView = (service, now) => {
    const categoryOpen = isOpenNow(service.categoryAvailability || always(), now);
    return {
      ...service,
      isCategoryCurrentlyAvailable: categoryOpen,
      isCurrentlyAvailable: service.active && categoryOpen && isOpenNow(service.availability || always(), now),
    };
  };

  // Every signed-in user reads the catalogue: the dashboard and the requests page name it.
  router.get('/service-type', ...signedIn, (req, res) => {
    const now = new Date();
    res.json(ownServices(req).map((s) => serviceView(s, now)));
  });

  router.post('/service-type', ...services, (req, res) => {
    const category = text(req.body.category).trim();
    const name = text(req.body.name).trim();
    if (!category) throw badRequest('Main service is required.');
    if (!name) throw badRequest('Name is required.');
    const own = ownServices(req);
    const siblings = own.filter((s) => s.category === category);
    const first = siblings[0];
    const created = {
      _id: newId(),
      restaurant: req.hotel._id,
      category,
      name,
      active: req.body.active !== false,
      sortOrder: siblings.reduce((max, s) => Math.max(max, s.sortOrder + 1), 0),
      categoryOrder: first ? first.categoryOrder
        : own.reduce((max, s) => Math.max(max, (s.categoryOrder ?? 0) + 1), 0),
    };
    if (first && first.image) created.image = first.image;
    if (first && first.categoryAvailability) created.categoryAvailability = first.categoryAvailability;
    store.serviceTypes.push(created);
    res.status(201).json(serviceView(created, new Date()));
  });

  router.put('/service-type/category/order', ...services, (req, res) => {
    const keys = req.body.categories;
    if (!Array.isArray(keys) || !keys.every((key) => typeof key === 'string')) {
      throw badRequest('categories must be a list of main-service keys.');
    }
    ownServices(req).forEach((s) => {
      const index = keys.indexOf(s.category);
      if (index >= 0) s.categoryOrder = index;
    });
    res.json({ categories: keys });
  });

  router.put('/service-type/category/:key/image', ...services, (req, res) => {
    const image = text(req.body.image).trim();
    ofKey(req).forEach((s) => {
      if (image) s.image = image;
      else delete s.image;
    });
    res.json({ category: req.params.key, image });
  });

  router.put('/service-type/category/:key/availability', ...services, (req, res) => {
    const { availability } = req.body;
    if (!isSchedule(availability)) throw badRequest('availability must be a schedule.');
    ofKey(req).forEach((s) => { s.categoryAvailability = availability; });
    res.json({ category: req.params.key, availability });
  });

  router.delete('/service-type/category/:key', ...services, (req, res) => {
    const removed = new Set(ofKey(req));
    store.serviceTypes = store.serviceTypes.filter((s) => !removed.has(s));
    res.json({ deleted: removed.size });
  });

  router.put('/service-type/:id', ...services, (req, res) => {
    const service = ownService(req);
    const { name, active, availability } = req.body;
    if (name !== undefined) {
      if (!text(name).trim()) throw badRequest('Name is required.');
      service.name = text(name).trim();
    }
    if (active !== undefined) service.active = active === true;
    if (availability !== undefined) {
      if (!isSchedule(availability)) throw badRequest('availability must be a schedule.');
      service.availability = availability;
    }
    res.json(serviceView(service, new Date()));
  });

  router.delete('/service-type/:id', ...services, (req, res) => {
    const service = ownService(req);
    store.serviceTypes = store.serviceTypes.filter((s) => s !== service);
    res.json({ deleted: 1 });
  });

  const ownAttractions = (req) => store.attractions.filter((a) => a.restaurant === req.hotel._id);
  const ownAttraction = (req) => {
    const found = ownAttractions(req).find((a) => a._id === req.params.id);
    if (!found) throw notFound('Attraction not found.');
    return found;
  };
  const applyAttraction = (record, body) => {
    ['name', 'description', 'category', 'distanceText'].forEach((key) => {
      if (body[key] !== undefined) record[key] = text(body[key]).trim();
    });
    if (body.active !== undefined) record.active = body.active === true;
    if (!record.name) throw badRequest('Name is required.');
  };

  router.get('/attraction', ...attractions, (req, res) => {
    res.json(ownAttractions(req));
  });

  router.post('/attraction', ...attractions, (req, res) => {
    const created = { _id: newId(), restaurant: req.hotel._id, name: '', description: '', active: true };
    applyAttraction(created, req.body);
    store.attractions.push(created);
    res.status(201).json(created);
  });

  router.put('/attraction/:id', ...attractions, (req, res) => {
    const attraction = ownAttraction(req);
    const changed = { ...attraction };
    applyAttraction(changed, req.body);
    Object.assign(attraction, changed);
    res.json(attraction);
  });

  router.delete('/attraction/:id', ...attractions, (req, res) => {
    const attraction = ownAttraction(req);
    store.attractions = store.attractions.filter((a) => a !== attraction);
    res.json({ deleted: 1 });
  });

  return router;
}

module.exports = { conciergeRoutes };

'use strict';

const express = require('express');
const { forbidden, notFound } = require('./errors');
const { requireAuth, requireHotel } = require('./auth');

const byOrder = (a, b) => (a.order ?? 0) - (b.order ?? 0);
const pad = (n) => String(n).padStart(2, '0');

// Whether schedule lets guests order at now (server time); the manual switch wins.
function isOpenNow(schedule, now) {
  if (!schedule || schedule.isAvailable === false) return false;
  const date = `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
  const time = `${pad(now.getHours())}:${pad(now.getMinutes())}`;
  const inHours = () => (!schedule.startTime || time >= schedule.startTime)
    && (!schedule.endTime || time < schedule.endTime);
  switch (schedule.type) {
    case 'once':
      return (!schedule.startDate || date >= schedule.startDate.slice(0, 10))
        && (!schedule.endDate || date <= schedule.endDate.slice(0, 10));
    case 'daily':
      return inHours();
    case 'weekly':
      return (schedule.daysOfWeek || []).includes(now.getDay()) && inHours();
    default:
      return true;
  }
}

// What every menu route needs: the guard (a signed-in user of a hotel with "menu.manage"),
// the records of the user's hotel, and the outlet an id names (none or an empty one: the
// main outlet).
function menuAccess(ctx) {
  const { store } = ctx;
  const guard = [requireAuth(ctx), requireHotel(ctx), (req, _res, next) => {
    if (!store.permissionsOf(req.user).includes('menu.manage')) throw forbidden();
    next();
  }];
  const own = (list, req) => list.filter((record) => record.restaurant === req.hotel._id);
  const outletNamed = (req, wanted) => {
    const outlets = own(store.outlets, req);
    const outlet = wanted ? outlets.find((o) => o._id === wanted) : outlets.find((o) => o.isDefault);
    if (!outlet) throw notFound('Outlet not found.', 'OUTLET_NOT_FOUND');
    return outlet;
  };
  const outletOf = (req) => outletNamed(req, typeof req.query.outlet === 'string' ? req.query.outlet : '');
  return { guard, own, outletNamed, outletOf };
}

// The hotel's menu routes: the per-outlet lists (the query "outlet" names the outlet, none
// or an empty one the main outlet) and the hotel-wide outlets, add-ons and tags. References
// are sent filled in, as the console reads them.
function menuRoutes(ctx) {
  const { store } = ctx;
  const router = express.Router();
  const { guard, own, outletOf } = menuAccess(ctx);
  const ofOutlet = (list, req) => {
    const outlet = outletOf(req);
    return own(list, req).filter((record) => record.outlet === outlet._id).sort(byOrder);
  };

  const addOnsById = (req) => new Map(own(store.addOns, req).map((a) => [a._id, a]));
  const present = (ids, known) => ids.map((id) => known.get(id)).filter(Boolean);
  const withAddOns = (record, known) => ({ ...record, addOns: present(record.addOns || [], known) });
  const categoryView = (record, known, now) => ({
    ...withAddOns(record, known),
    isCurrentlyAvailable: isOpenNow(record.availability, now),
  });

  router.get('/outlets', ...guard, (req, res) => {
    const now = new Date();
    res.json(own(store.outlets, req)
      .sort((a, b) => a.sortOrder - b.sortOrder)
      .map((outlet) => ({ ...outlet, isWithinHours: isOpenNow(outlet.availability, now) })));
  });

  router.get('/add-on', ...guard, (req, res) => {
    res.json(own(store.addOns, req).sort(byOrder));
  });

  router.get('/tag', ...guard, (req, res) => {
    res.json(own(store.tags, req).sort(byOrder));
  });

  router.get('/main-category', ...guard, (req, res) => {
    const known = addOnsById(req);
    const now = new Date();
    res.json(ofOutlet(store.mainCategories, req).map((main) => categoryView(main, known, now)));
  });

  router.get('/category', ...guard, (req, res) => {
    const known = addOnsById(req);
    const mains = new Map(own(store.mainCategories, req).map((m) => [m._id, m]));
    const now = new Date();
    res.json(ofOutlet(store.subcategories, req).map((sub) => {
      const parent = mains.get(sub.mainCategory);
      return {
        ...categoryView(sub, known, now),
        mainCategory: parent ? { _id: parent._id, name: parent.name } : sub.mainCategory,
      };
    }));
  });

  router.get('/menu-item', ...guard, (req, res) => {
    const known = addOnsById(req);
    const tags = new Map(own(store.tags, req).map((t) => [t._id, t]));
    const mains = new Map(own(store.mainCategories, req).map((m) => [m._id, m]));
    const subs = new Map(own(store.subcategories, req).map((s) => [s._id, s]));
    const now = new Date();
    res.json(ofOutlet(store.menuItems, req).map((item) => {
      const main = mains.get(item.mainCategory);
      const sub = item.category ? subs.get(item.category) : null;
      // The item's own add-ons, then those its subcategory and main category offer.
      const effective = [...new Set([...(item.addOns || []), ...((sub && sub.addOns) || []),
        ...((main && main.addOns) || [])])];
      return {
        ...item,
        mainCategory: main ? { _id: main._id, name: main.name } : item.mainCategory,
        category: sub ? { _id: sub._id, name: sub.name } : null,
        tags: present(item.tags || [], tags),
        addOns: present(item.addOns || [], known),
        effectiveAddOns: present(effective, known),
        isCurrentlyAvailable: isOpenNow(item.availability, now)
          && isOpenNow(main && main.availability, now) && (!sub || isOpenNow(sub.availability, now)),
      };
    }));
  });

  // The profile of the signed-in user's hotel, for every page that shows it.
  return router;
}

module.exports = { menuRoutes, menuAccess, isOpenNow };

'use strict';

const express = require('express');
const { requireAuth, requireHotel } = require('./auth');
const { badRequest, forbidden } = require('./errors');

// Insights over orders and requests (/api/analytics/...) and the menu-scan counts
// (/menu/admin/menu-analytics/:hotelId, outside /api). Figures are made up but stable: the
// same period always gives the same numbers, and every chart of the demo has something to
// show. The room table lists the hotel's rooms, or QUORVANE_ANALYTICS_ROOMS made-up rooms
// (5000 for the benchmarks' size) when that is set.

const DAY_MS = 24 * 3600 * 1000;
const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
const CATEGORIES = ['housekeeping', 'maintenance', 'frontdesk', 'concierge'];
const PRESET_DAYS = { today: 1, week: 7, month: 30 };
const MAX_DAYS = 2000;

// A stable pseudo-random whole number in [0, range) for a seed text.
function wobble(seed, range) {
  let hash = 2166136261;
  for (const char of seed) hash = Math.imul(hash ^ char.charCodeAt(0), 16777619) >>> 0;
  return hash % range;
}

// The period asked for: a preset ("period") or from/to as ISO instants.
function periodOf(query, now) {
  if (query.from !== undefined) {
    const from = Date.parse(query.from);
    const to = query.to === undefined ? now : Date.parse(query.to);
    if (Number.isNaN(from) || Number.isNaN(to) || to < from) throw badRequest('from and to must be ISO dates, from first.');
    const days = Math.min(MAX_DAYS, Math.floor((to - from) / DAY_MS) + 1);
    return { key: `${query.from}..${query.to}`, days, end: to };
  }
  const period = query.period || 'week';
  if (!(period in PRESET_DAYS)) throw badRequest('period must be today, week or month.');
  return { key: period, days: PRESET_DAYS[period], end: now };
}

const dayLabel = (time) => {
  const date = new Date(time);
  return `${date.getUTCDate()} ${MONTHS[date.getUTCMonth()]}`;
};
const hourLabel = (hour) => `${String(hour).padStart(2, '0')}:00`;

// Busy around breakfast, lunch and dinner.
function hourWeight(hour) {
  return [7, 8, 12, 13, 19, 20, 21].includes(hour) ? 3 : hour >= 6 && hour <= 22 ? 1 : 0;
}

function trends(period, bucket) {
  if (bucket === 'hour') {
    return Array.from({ length: 24 }, (_, hour) => ({
      label: hourLabel(hour),
      orders: hourWeight(hour) * (period.days + wobble(`${period.key}o${hour}`, 3)),
      requests: hourWeight(hour) * Math.ceil(period.days / 2) + wobble(`${period.key}r${hour}`, 2),
    }));
  }
  return Array.from({ length: period.days }, (_, i) => {
    const time = period.end - (period.days - 1 - i) * DAY_MS;
    return {
      label: dayLabel(time),
      orders: 4 + wobble(`${period.key}o${i}`, 14),
      requests: 2 + wobble(`${period.key}r${i}`, 8),
    };
  });
}

function overview(period) {
  const orders = period.days * 11 + wobble(`${period.key}orders`, 9);
  return {
    foodOrders: orders,
    foodRevenue: orders * 385 + 50,
    serviceRequests: period.days * 6 + wobble(`${period.key}requests`, 5),
    avgAckMins: 2.4 + wobble(`${period.key}ack`, 40) / 10,
    avgCompleteMins: 38 + wobble(`${period.key}done`, 60),
  };
}

const TOP_ITEMS = [
  ['Masala Dosa', 180], ['Filter Coffee', 90], ['Paneer Butter Masala', 320], ['Club Sandwich', 260],
  ['Veg Biryani', 340], ['Mango Lassi', 140],
];
const TOP_SERVICES = [
  ['Extra towels', 'housekeeping'], ['Room cleaning', 'housekeeping'], ['AC not cooling', 'maintenance'],
  ['Late checkout', 'frontdesk'], ['Taxi to the airport', 'concierge'],
];

function topItems(period) {
  return TOP_ITEMS.map(([name, price], i) => {
    const count = (TOP_ITEMS.length - i) * period.days + wobble(`${period.key}${name}`, 4);
    return { name, count, revenue: count * price, category: 'food' };
  });
}

function topServices(period) {
  const top = TOP_SERVICES.map(([name, category], i) => ({
    name,
    category,
    count: (TOP_SERVICES.length - i) * Math.ceil(period.days / 2) + wobble(`${period.key}${name}`, 3),
  }));
  const categoryMix = {};
  for (const category of CATEGORIES) categoryMix[category] = 0;
  for (const item of top) categoryMix[item.category] += item.count;
  return { top, categoryMix };
}

function madeUpRooms(count, now) {
  return Array.from({ length: count }, (_, i) => {
    const label = String(101 + i);
    const byCategory = {};
    for (const category of CATEGORIES) byCategory[category] = wobble(`${label}${category}`, 4);
    const foodOrders = wobble(`${label}orders`, 9);
    return {
      roomLabel: label,
      guestName: i % 7 === 3 ? null : `Guest ${label}`,
      stayId: `stay-${label}`,
      foodOrders,
      foodSpend: foodOrders * 245,
      totalRequests: Object.values(byCategory).reduce((sum, n) => sum + n, 0),
      requestsByCategory: byCategory,
      lastActivityAt: new Date(now - wobble(`${label}last`, 5000) * 60000).toISOString(),
    };
  });
}

// The hotel's rooms with what their current (else latest) stay ordered and requested.
function hotelRooms(store, hotel) {
  const rows = [];
  for (const room of store.rooms.filter((r) => r.restaurant === hotel._id && r.status === 'active')) {
    const stay = store.stays
      .filter((s) => s.restaurant === hotel._id && s.roomAccessCode === room.accessCode)
      .sort((a, b) => Date.parse(b.checkInAt) - Date.parse(a.checkInAt))[0];
    const detail = roomDetail(store, hotel, room.label, stay && stay._id);
    const times = [...detail.orders, ...detail.requests].map((x) => Date.parse(x.createdAt));
    const byCategory = {};
    for (const request of detail.requests) byCategory[request.category] = (byCategory[request.category] || 0) + 1;
    rows.push({
      roomLabel: room.label,
      guestName: stay ? stay.guestName : null,
      stayId: stay ? stay._id : null,
      foodOrders: detail.totals.foodOrders,
      foodSpend: detail.totals.foodSpend,
      totalRequests: detail.totals.serviceRequests,
      requestsByCategory: byCategory,
      lastActivityAt: times.length ? new Date(Math.max(...times)).toISOString() : null,
    });
  }
  return rows;
}

function roomDetail(store, hotel, label, stayId) {
  const stay = stayId ? store.stays.find((s) => s._id === stayId) : undefined;
  const inStay = (record) => !stay || record.guestName === stay.guestName || record.stay === stay._id;
  const orders = store.orders.filter((o) => o.restaurant === hotel._id && o.roomLabel === label && inStay(o));
  const requests = store.requests.filter((r) => r.restaurant === hotel._id && r.roomLabel === label && inStay(r));
  const counted = orders.filter((o) => o.status !== 'cancelled');
  return {
    roomLabel: label,
    orders,
    requests,
    totals: {
      foodOrders: counted.length,
      foodSpend: counted.reduce((sum, o) => sum + o.total, 0),
      serviceRequests: requests.length,
    },
  };
}

function requireInsights({ store }) {
  return (req, _res, next) => {
    if (!req.user.isOwner && !store.permissionsOf(req.user).includes('analytics.view')) throw forbidden();
    next();
  };
}

// Mounted under /api.
function analyticsRoutes(ctx) {
  const { store } = ctx;
  const router = express.Router();
  const guard = [requireAuth(ctx), requireHotel(ctx), requireInsights(ctx)];
  const period = (req) => periodOf(req.query, Date.now());

  router.get('/analytics/overview', guard, (req, res) => res.json(overview(period(req))));
  router.get('/analytics/trends', guard, (req, res) => {
    const bucket = req.query.bucket || 'day';
    if (!['hour', 'day'].includes(bucket)) throw badRequest('bucket must be hour or day.');
    res.json(trends(period(req), bucket));
  });
  router.get('/analytics/top', guard, (req, res) => {
    const metric = req.query.metric || 'items';
    if (metric === 'services') res.json(topServices(period(req)));
    else if (metric === 'items') res.json(topItems(period(req)));
    else throw badRequest('metric must be items or services.');
  });
  router.get('/analytics/by-room', guard, (req, res) => {
    period(req);
    const count = Number(process.env.QUORVANE_ANALYTICS_ROOMS || 0);
    res.json(count > 0 ? madeUpRooms(count, Date.now()) : hotelRooms(store, req.hotel));
  });
  router.get('/analytics/room/:label', guard, (req, res) => {
    res.json(roomDetail(store, req.hotel, req.params.label, req.query.stayId));
  });
  return router;
}

// Mounted on the origin: the menu-scan counts of the signed-in user's own hotel.
function menuAnalyticsRoutes(ctx) {
  const router = express.Router();
  router.get('/menu/admin/menu-analytics/:hotelId', requireAuth(ctx), requireHotel(ctx), (req, res) => {
    if (req.params.hotelId !== req.hotel._id) throw forbidden();
    const day = /^\d{4}-\d{2}-\d{2}$/;
    const counts = { today: 14, week: 96, month: 412, year: 3870, total: 5214 };
    if (req.query.from !== undefined || req.query.to !== undefined) {
      if (!day.test(req.query.from || '') || !day.test(req.query.to || '')) {
        throw badRequest('from and to must be yyyy-MM-dd.');
      }
      const days = Math.max(1, Math.round((Date.parse(req.query.to) - Date.parse(req.query.from)) / DAY_MS) + 1);
      counts.custom = days * 13 + wobble(`${req.query.from}${req.query.to}`, 10);
    }
    res.json(counts);
  });
  return router;
}

module.exports = { analyticsRoutes, menuAnalyticsRoutes };

'use strict';

const express = require('express');
const { badRequest, forbidden, notFound } = require('./errors');
const { requireAuth, requireHotel } = require('./auth');
const { stayRoutes } = require('./stays');

const ORDER_STATUSES = ['new', 'accepted', 'preparing', 'ready', 'served', 'cancelled'];
const REQUEST_STATUSES = ['new', 'acknowledged', 'in_progress', 'done', 'cancelled'];

const newestFirst = (a, b) => Date.parse(b.createdAt) - Date.parse(a.createdAt);

// Service request categories a user may see and handle: "requests.<category>".
function requestCategories(permissions) {
  return permissions.filter((key) => key.startsWith('requests.')).map((key) => key.slice(9));
}

function frontDeskRoutes(ctx) {
  const { store, realtime } = ctx;
  const router = express.Router();
  const guard = [requireAuth(ctx), requireHotel(ctx)];
  const permit = (...keys) => (req, _res, next) => {
    const held = store.permissionsOf(req.user);
    if (!keys.some((key) => held.includes(key))) throw forbidden();
    next();
  };

  const ownOrder = (req) => {
    const order = store.orders.find((o) => o._id === req.params.id && o.restaurant === req.hotel._id);
    if (!order) throw notFound('Order not found.');
    return order;
  };
  const ownRequest = (req) => {
    const request = store.requests.find((r) => r._id === req.params.id && r.restaurant === req.hotel._id);
    if (!request) throw notFound('Service request not found.');
    if (!requestCategories(store.permissionsOf(req.user)).includes(request.category)) throw forbidden();
    return request;
  };
  const touch = (record) => { record.updatedAt = new Date().toISOString(); };

  router.get('/orders', ...guard, permit('orders.view', 'orders.manage'), (req, res) => {
    res.json(store.orders.filter((o) => o.restaurant === req.hotel._id).sort(newestFirst));
  });

  router.put('/orders/:id/status', ...guard, permit('orders.manage'), (req, res) => {
    const order = ownOrder(req);
    const { status } = req.body;
    if (!ORDER_STATUSES.includes(status)) throw badRequest('Unknown order status.', 'INVALID_STATUS');
    order.status = status;
    touch(order);
    realtime.emit('orders:changed', { orderId: order._id, status });
    res.json(order);
  });

  router.post('/orders/:id/acknowledge', ...guard, permit('orders.manage'), (req, res) => {
    const order = ownOrder(req);
    delete order.guestActionPending;
    touch(order);
    realtime.emit('orders:changed', { orderId: order._id });
    res.json(order);
  });

  router.get('/service-request', ...guard, (req, res) => {
    const categories = requestCategories(store.permissionsOf(req.user));
    if (categories.length === 0) throw forbidden();
    res.json(store.requests
      .filter((r) => r.restaurant === req.hotel._id && categories.includes(r.category))
      .sort(newestFirst));
  });

  router.put('/service-request/:id/status', ...guard, (req, res) => {
    const request = ownRequest(req);
    const { status } = req.body;
    if (!REQUEST_STATUSES.includes(status)) throw badRequest('Unknown request status.', 'INVALID_STATUS');
    request.status = status;
    touch(request);
    realtime.emit('service-requests:changed', { requestId: request._id, status });
    res.json(request);
  });

  router.post('/service-request/:id/acknowledge', ...guard, (req, res) => {
    const request = ownRequest(req);
    delete request.guestActionPending;
    touch(request);
    realtime.emit('service-requests:changed', { requestId: request._id });
    res.json(request);
  });

  router.get('/pms/stays', ...guard, (req, res) => {
    const wanted = req.query.status;
    res.json(store.stays
      .filter((s) => s.restaurant === req.hotel._id && (wanted === undefined || s.status === wanted))
      .sort((a, b) => Date.parse(b.checkInAt) - Date.parse(a.checkInAt)));
  });

  router.get('/table', ...guard, (req, res) => {
    res.json(store.rooms.filter((r) => r.restaurant === req.hotel._id));
  });

  stayRoutes(router, ctx, [...guard, permit('requests.frontdesk', 'settings.manage')]);

  return router;
}

module.exports = { frontDeskRoutes, ORDER_STATUSES, REQUEST_STATUSES };

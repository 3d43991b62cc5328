'use strict';

const express = require('express');
const { badRequest, notFound } = require('./errors');
const { newId } = require('./store');

const LOOPBACK = new Set(['127.0.0.1', '::1', '::ffff:127.0.0.1']);
const round2 = (value) => Math.round(value * 100) / 100;

// Order lines from test input [{name, price, quantity, addOns: [{name, price}], note}].
function orderItems(items) {
  return items.map((item) => {
    const addOns = (item.addOns || []).map((addOn) => ({
      _id: newId(),
      name: addOn.name,
      price: Number(addOn.price) || 0,
    }));
    const price = Number(item.price) || 0;
    const quantity = item.quantity === undefined ? 1 : Number(item.quantity);
    const addOnSum = addOns.reduce((sum, addOn) => sum + addOn.price, 0);
    return {
      _id: newId(),
      menuItem: newId(),
      name: item.name,
      price,
      quantity,
      addOns,
      total: round2((price + addOnSum) * quantity),
      note: item.note,
    };
  });
}

// Test controls answer loopback peers only.
function loopbackOnly(req, _res, next) {
  if (!LOOPBACK.has(req.socket.remoteAddress)) throw notFound();
  next();
}

// Test controls under /__test: no auth, answered only to loopback peers.
function controlRoutes(ctx) {
  const { store, tokens, codes, lockout, faults, realtime } = ctx;
  const router = express.Router();

  router.use(loopbackOnly);

  // A guest's room as the guest app would fill it in: the room, its label and the
  // active stay's guest.
  const guestRoom = (number) => {
    const room = store.rooms.find((r) => r.locationIdentifier === number);
    if (!room) throw badRequest(`No room "${number}".`);
    const stay = store.stays.find((s) => s.status === 'active' && s.roomAccessCode === room.accessCode);
    return { room, stay };
  };

  router.post('/faults', (req, res) => {
    res.status(201).json(faults.add(req.body));
  });

  router.delete('/faults', (_req, res) => {
    faults.clear();
    res.json({ message: 'Faults cleared.' });
  });

  router.post('/orders', (req, res) => {
    const { room: roomNumber = '101', items, ...fields } = req.body;
    const { room, stay } = guestRoom(String(roomNumber));
    const lines = orderItems(items || [{ name: 'Masala Chai', price: 60, quantity: 2 }]);
    const subtotal = round2(lines.reduce((sum, line) => sum + line.total, 0));
    const now = new Date().toISOString();
    const order = {
      _id: newId(),
      restaurant: room.restaurant,
      locationIdentifier: room.locationIdentifier,
      roomLabel: room.label,
      guestName: stay ? stay.guestName : undefined,
      outletName: 'Terrace Kitchen',
      items: lines,
      subtotal,
      total: round2(subtotal * 1.05),
      status: 'new',
      createdAt: now,
      updatedAt: now,
      ...fields,
    };
    store.orders.push(order);
    realtime.emit('orders:changed', { orderId: order._id });
    res.status(201).json(order);
  });

  router.post('/service-requests', (req, res) => {
    const { room: roomNumber = '101', ...fields } = req.body;
    const { room, stay } = guestRoom(String(roomNumber));
    const now = new Date().toISOString();
    const request = {
      _id: newId(),
      restaurant: room.restaurant,
      roomLabel: room.label,
      roomAccessCode: room.accessCode,
      stay: stay ? stay._id : undefined,
      guestName: stay ? stay.guestName : undefined,
      category: 'housekeeping',
      serviceName: 'Extra pillows',
      status: 'new',
      source: 'guest_form',
      createdAt: now,
      updatedAt: now,
      ...fields,
    };
    store.requests.push(request);
    realtime.emit('service-requests:changed', { requestId: request._id });
    res.status(201).json(request);
  });

  router.post('/emit', (req, res) => {
    const { event, payload } = req.body;
    if (typeof event !== 'string' || !event) throw badRequest('"event" is required.');
    realtime.emit(event, payload);
    res.json({ event, sockets: realtime.connectedCount() });
  });

  router.post('/sockets/drop', (_req, res) => {
    res.json({ dropped: realtime.dropAll() });
  });

  router.post('/sockets/refuse', (req, res) => {
    const seconds = Number(req.body.seconds);
    if (!(seconds >= 0)) throw badRequest('"seconds" must be a number of at least 0.');
    realtime.refuseFor(seconds);
    res.json({ seconds });
  });

  router.post('/refresh-tokens/revoke', (req, res) => {
    let userId = null;
    if (req.body.email !== undefined) {
      const user = store.userByEmail(req.body.email);
      if (!user) throw notFound('No such user.');
      userId = user._id;
    }
    res.json({ revoked: tokens.revokeAllRefresh(userId) });
  });

  router.get('/codes/last', (req, res) => {
    const { email, purpose = 'signup' } = req.query;
    const code = typeof email === 'string' ? codes.lastCode(String(purpose), email.trim()) : null;
    if (!code) throw notFound('No code was sent to this email.');
    res.json({ email, purpose, code });
  });

  router.post('/reset', (_req, res) => {
    store.reset();
    tokens.revokeAllRefresh();
    codes.reset();
    lockout.reset();
    faults.clear();
    realtime.refuseFor(0);
    res.json({ message: 'Reset to the demo data.' });
  });

  return router;
}

module.exports = { controlRoutes, loopbackOnly };

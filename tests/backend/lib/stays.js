'use strict';

const { badRequest, HttpError, notFound } = require('./errors');
const { newId } = require('./store');

const ROOM_STATUSES = ['active', 'archived'];
const QR_MODES = ['auto', 'on', 'off'];

const text = (value) => (typeof value === 'string' ? value.trim() : '');

// Check-in, check-out and the room QR changes of the front desk, added to the front desk's
// router behind guard.
function stayRoutes(router, ctx, guard) {
  const { store } = ctx;

  const ownRooms = (req) => store.rooms.filter((r) => r.restaurant === req.hotel._id);
  const activeStayOf = (req, accessCode) => store.stays.find((s) => s.restaurant === req.hotel._id
    && s.status === 'active' && s.roomAccessCode === accessCode);

  router.post('/pms/check-in', ...guard, (req, res) => {
    const guestName = text(req.body.guestName);
    const registrationNumber = text(req.body.registrationNumber);
    if (!guestName) throw badRequest('Guest name is required.');
    if (!registrationNumber) throw badRequest('Registration number is required.');
    const room = ownRooms(req).find((r) => r.accessCode === req.body.accessCode && r.status === 'active');
    if (!room) throw notFound('Room not found.');
    const checkOutAt = Date.parse(req.body.checkOutAt);
    if (Number.isNaN(checkOutAt)) throw badRequest('Checkout time is not valid.');
    if (checkOutAt <= Date.now()) throw badRequest('Checkout must be in the future.');
    if (activeStayOf(req, room.accessCode)) {
      throw new HttpError(409, `Room ${room.label} already has a guest checked in.`, 'ROOM_OCCUPIED');
    }
    const stay = {
      _id: newId(),
      restaurant: req.hotel._id,
      guestName,
      registrationNumber,
      roomLabel: room.label,
      roomAccessCode: room.accessCode,
      checkInAt: new Date().toISOString(),
      checkOutAt: new Date(checkOutAt).toISOString(),
      status: 'active',
    };
    store.stays.push(stay);
    res.status(201).json(stay);
  });

  router.post('/pms/check-out/:id', ...guard, (req, res) => {
    const stay = store.stays.find((s) => s._id === req.params.id && s.restaurant === req.hotel._id);
    if (!stay) throw notFound('Stay not found.');
    if (stay.status !== 'active') throw badRequest('This guest has already checked out.', 'NOT_ACTIVE');
    stay.status = 'checked_out';
    stay.checkOutAt = new Date().toISOString();
    res.json(stay);
  });

  router.put('/table/:id', ...guard, (req, res) => {
    const room = ownRooms(req).find((r) => r._id === req.params.id);
    if (!room) throw notFound('Room QR not found.');
    const { status, qrActive } = req.body;
    if (status !== undefined && !ROOM_STATUSES.includes(status)) throw badRequest('Unknown room status.');
    if (qrActive !== undefined && !QR_MODES.includes(qrActive)) throw badRequest('Unknown QR mode.');
    if (status !== undefined) room.status = status;
    if (qrActive !== undefined) room.qrActive = qrActive;
    res.json(room);
  });
}

module.exports = { stayRoutes };

'use strict';

const express = require('express');
const { requireAuth, requireHotel } = require('./auth');

// The signed-in user's hotel.
function hotelRoutes(ctx) {
  const router = express.Router();
  router.get('/restaurant', requireAuth(ctx), requireHotel(ctx), (req, res) => {
    res.json(req.hotel);
  });
  return router;
}

module.exports = { hotelRoutes };

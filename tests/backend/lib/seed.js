'use strict';

const { buildMenuSeed } = require('./menuseed');
const { conciergeSeed } = require('./conciergeseed');

const PERMISSIONS = [
  'orders.view', 'orders.manage',
  'requests.housekeeping', 'requests.maintenance', 'requests.frontdesk', 'requests.concierge',
  'menu.manage', 'services.manage', 'attractions.manage', 'analytics.view',
  'settings.manage', 'staff.manage',
];
const ALERT_SCOPES = ['orders', 'housekeeping', 'maintenance', 'frontdesk', 'concierge'];

const DEMO_OWNER_EMAIL = 'owner@seaview.example';
const DEMO_STAFF_EMAIL = 'kitchen@seaview.example';
// Signed up, hotel not set up yet: the console sends it to "/setup".
const DEMO_NEW_OWNER_EMAIL = 'newhotel@quorvane.example';

// Seed ids are fixed, so that a reset gives the same records and tests can name them.
const seedId = (n) => `64f0c0de${n.toString(16).padStart(16, '0')}`;

function minutesAgo(base, minutes) {
  return new Date(base - minutes * 60 * 1000).toISOString();
}

const round2 = (value) => Math.round(value * 100) / 100;

function orderLine(id, name, price, quantity, addOns = [], note) {
  const addOnSum = addOns.reduce((sum, addOn) => sum + addOn.price, 0);
  return {
    _id: seedId(id),
    menuItem: seedId(id + 500),
    name,
    price,
    quantity,
    addOns: addOns.map((addOn, index) => ({ _id: seedId(id * 10 + index + 900), ...addOn })),
    total: round2((price + addOnSum) * quantity),
    note,
  };
}

// Subtotal of the lines and a total with 5% GST, as the guest app charges.
function withTotals(order) {
  const subtotal = round2(order.items.reduce((sum, line) => sum + line.total, 0));
  return { ...order, subtotal, total: round2(subtotal * 1.05) };
}

function buildSeed({ ownerPasswordHash, staffPasswordHash, hotelLogoUrl, now = Date.now() }) {
  const hotelId = seedId(1);
  const hotel = {
    _id: hotelId,
    name: 'Seaview Residency',
    qrSlug: 'seaview-residency',
    description: 'A quiet beach hotel with an all-day terrace kitchen.',
    address: '14 Beach Road, Kovalam, Kerala',
    phone: '+91 471 248 0000',
    timezone: 'Asia/Kolkata',
    country: 'IN',
    staffLanguage: 'en',
    defaultGuestLanguage: 'en',
    foodTypes: ['veg', 'non-veg'],
    ...(hotelLogoUrl ? { logo: hotelLogoUrl } : {}),
  };

  const kitchenRole = {
    _id: seedId(20),
    restaurant: hotelId,
    name: 'Kitchen',
    permissions: ['orders.view', 'orders.manage'],
    notifyScopes: ['orders'],
    isPreset: false,
  };

  const users = [
    {
      _id: seedId(10),
      restaurant: hotelId,
      name: 'Anita Desai',
      email: DEMO_OWNER_EMAIL,
      passwordHash: ownerPasswordHash,
      isOwner: true,
      active: true,
    },
    {
      _id: seedId(11),
      restaurant: hotelId,
      name: 'Ravi Kumar',
      email: DEMO_STAFF_EMAIL,
      passwordHash: staffPasswordHash,
      isOwner: false,
      role: kitchenRole._id,
      useCustomAccess: false,
      customPermissions: [],
      customNotifyScopes: [],
      active: true,
    },
    {
      _id: seedId(12),
      restaurant: null,
      name: 'Vikram Rao',
      email: DEMO_NEW_OWNER_EMAIL,
      passwordHash: ownerPasswordHash,
      isOwner: true,
      active: true,
    },
  ];

  const room = (n, number, label, accessCode, qrActive = 'auto', status = 'active') => ({
    _id: seedId(n),
    restaurant: hotelId,
    label,
    locationIdentifier: number,
    accessCode,
    status,
    qrActive,
    createdAt: minutesAgo(now, 60 * 24 * 30),
  });
  const rooms = [
    room(100, '101', '101', 'sv101-k7q2m9'),
    room(101, '102', '102', 'sv102-p3x8d4'),
    room(102, '103', '103', 'sv103-h6t1w5'),
    room(103, '104', '104', 'sv104-b9n4r2', 'on'),
    room(104, '105', '105', 'sv105-z2c7j8', 'auto', 'archived'),
    room(105, '201', '201', 'sv201-m5v3k6'),
    room(106, '202', '202', 'sv202-f8g2s1', 'off'),
    room(107, '203', '203', 'sv203-q4y9e7'),
    { ...room(108, '301', 'Suite 301', 'sv301-u1l6a3'), batchId: 'suites-2026', batchLabel: 'Suites' },
  ];
  const roomByNumber = (number) => rooms.find((r) => r.locationIdentifier === number);

  const stay = (n, number, guestName, registrationNumber, inHoursAgo, outHoursAhead, status, language) => ({
    _id: seedId(n),
    restaurant: hotelId,
    guestName,
    registrationNumber,
    roomLabel: roomByNumber(number).label,
    roomAccessCode: roomByNumber(number).accessCode,
    checkInAt: minutesAgo(now, inHoursAgo * 60),
    checkOutAt: minutesAgo(now, -outHoursAhead * 60),
    status,
    language,
  });
  const stays = [
    stay(200, '101', 'Priya Sharma', 'REG-2041', 26, 46, 'active', 'en'),
    stay(201, '102', 'Daniel Brooks', '+44 7700 900123', 50, 20, 'active', 'en'),
    stay(202, '201', 'Meera Iyer', 'REG-2057', 4, 68, 'active', 'hi'),
    stay(203, '103', 'Tom Becker', 'REG-1988', 96, -22, 'checked_out', 'de'),
    stay(204, '202', 'Aiko Tanaka', '+81 90 1234 5678', 140, -70, 'checked_out', 'ja'),
    // Overdue: still active two hours after its check-out.
    stay(205, '203', 'Karan Mehta', 'REG-2033', 30, -2, 'active', 'en'),
  ];
  const stayOf = (number) => stays.find((s) => s.status === 'active'
    && s.roomAccessCode === roomByNumber(number).accessCode);

  const order = (n, number, minutes, status, items, extra = {}) => {
    const activeStay = stayOf(number);
    return withTotals({
      _id: seedId(n),
      restaurant: hotelId,
      locationIdentifier: number,
      roomLabel: roomByNumber(number).label,
      guestName: activeStay ? activeStay.guestName : undefined,
      outletName: 'Terrace Kitchen',
      items,
      status,
      createdAt: minutesAgo(now, minutes),
      updatedAt: minutesAgo(now, Math.max(0, minutes - 3)),
      ...extra,
    });
  };
  const cheese = { name: 'Extra cheese', price: 40 };
  const egg = { name: 'Fried egg', price: 30 };
  const ice = { name: 'No ice', price: 0 };
  const orders = [
    order(300, '101', 2, 'new', [
      orderLine(301, 'Masala Dosa', 180, 2, [cheese], 'Less spicy please'),
      orderLine(302, 'Filter Coffee', 90, 2),
    ], { note: 'Please send extra chutney' }),
    order(310, '201', 4, 'new', [
      orderLine(311, 'Paneer Butter Masala', 320, 1),
      orderLine(312, 'Butter Naan', 60, 3),
    ], {
      source: 'ai_concierge',
      guestLanguage: 'hi',
      note: 'कृपया जल्दी भेजें',
      noteTranslated: 'Please send it quickly',
    }),
    order(320, '102', 12, 'accepted', [
      orderLine(321, 'Club Sandwich', 260, 1, [egg]),
      orderLine(322, 'Fresh Lime Soda', 110, 1, [ice]),
    ]),
    order(330, '104', 18, 'preparing', [orderLine(331, 'Kerala Fish Curry', 420, 1), orderLine(332, 'Appam', 45, 4)], {
      outletName: 'Terrace Kitchen',
    }),
    order(340, '101', 25, 'ready', [orderLine(341, 'Mango Lassi', 140, 2)], { outletName: 'Poolside Bar' }),
    order(350, '201', 190, 'served', [
      orderLine(351, 'Veg Biryani', 340, 1, [{ name: 'Raita', price: 50 }]),
    ]),
    order(360, '102', 240, 'cancelled', [orderLine(361, 'Chocolate Brownie', 180, 1)]),
    order(370, '201', 9, 'accepted', [
      orderLine(371, 'Margherita Pizza', 450, 1, [cheese, { name: 'Olives', price: 60 }]),
    ], { guestActionPending: 'modified', outletName: 'Poolside Bar' }),
    order(380, '101', 7, 'cancelled', [orderLine(381, 'Caesar Salad', 290, 1)], { guestActionPending: 'cancelled' }),
  ];

  const request = (n, number, minutes, category, serviceName, status, extra = {}) => {
    const activeStay = stayOf(number);
    return {
      _id: seedId(n),
      restaurant: hotelId,
      roomLabel: roomByNumber(number).label,
      roomAccessCode: roomByNumber(number).accessCode,
      stay: activeStay ? activeStay._id : undefined,
      guestName: activeStay ? activeStay.guestName : undefined,
      category,
      serviceName,
      status,
      source: 'guest_form',
      createdAt: minutesAgo(now, minutes),
      updatedAt: minutesAgo(now, Math.max(0, minutes - 2)),
      ...extra,
    };
  };
  const requests = [
    request(400, '101', 3, 'housekeeping', 'Extra towels', 'new', { note: 'Two bath towels' }),
    request(401, '102', 15, 'maintenance', 'AC not cooling', 'acknowledged'),
    request(402, '201', 30, 'frontdesk', 'Late checkout', 'in_progress', { note: 'Until 2 pm if possible' }),
    request(403, '201', 6, 'concierge', "Taxi pour l'aéroport", 'new', {
      source: 'ai_concierge',
      guestLanguage: 'fr',
      serviceNameTranslated: 'Taxi to the airport',
      note: 'Demain à 6 h',
      noteTranslated: 'Tomorrow at 6 am',
    }),
    request(404, '102', 300, 'housekeeping', 'Room cleaning', 'done'),
    request(405, '101', 11, 'maintenance', 'Leaking tap', 'cancelled', { guestActionPending: 'cancelled' }),
    request(406, '102', 600, 'frontdesk', 'Wake-up call', 'cancelled'),
  ];

  // QUORVANE_MENU_FIXTURE=large serves the benchmarks' menu instead of the demo one.
  const menu = buildMenuSeed(seedId, hotelId, process.env.QUORVANE_MENU_FIXTURE || 'demo');
  return {
    hotels: [hotel], roles: [kitchenRole], users, rooms, stays, orders, requests, ...menu,
    ...conciergeSeed(seedId, hotelId),
    menuCatalogRequests: [],
  };
}

module.exports = {
  buildSeed, PERMISSIONS, ALERT_SCOPES, DEMO_OWNER_EMAIL, DEMO_STAFF_EMAIL, DEMO_NEW_OWNER_EMAIL, seedId,
};

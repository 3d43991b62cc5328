'use strict';

// The demo service catalogue and attractions of the seed hotel: five main services (one with
// hours, one with its own card image, one service switched off) and four attractions, one
// of them inactive.
function conciergeSeed(seedId, hotelId) {
  const id = (n) => seedId(300000 + n);
  const service = (n, category, name, fields = {}) => ({
    _id: id(n), restaurant: hotelId, category, name, active: true, sortOrder: 0, ...fields,
  });
  const housekeeping = { categoryOrder: 0 };
  const spa = {
    categoryOrder: 2,
    categoryAvailability: { type: 'daily', startTime: '09:00', endTime: '21:00' },
  };
  const transport = { categoryOrder: 3, image: 'https://images.unsplash.com/photo-1449965408869-eaa3f722e40d?w=640&h=860&fit=crop&q=70' };
  const serviceTypes = [
    service(1, 'housekeeping', 'Extra towels', { ...housekeeping, sortOrder: 0 }),
    service(2, 'housekeeping', 'Room cleaning', { ...housekeeping, sortOrder: 1 }),
    service(3, 'housekeeping', 'Turndown service', {
      ...housekeeping, sortOrder: 2, availability: { type: 'daily', startTime: '18:00', endTime: '22:00' },
    }),
    service(4, 'maintenance', 'Air conditioning', { categoryOrder: 1, sortOrder: 0 }),
    service(5, 'maintenance', 'Plumbing', { categoryOrder: 1, sortOrder: 1 }),
    service(6, 'spa', 'Massage booking', { ...spa, sortOrder: 0 }),
    service(7, 'spa', 'Sauna', { ...spa, sortOrder: 1, active: false }),
    service(8, 'transport', 'Airport taxi', { ...transport, sortOrder: 0 }),
    service(9, 'frontdesk', 'Wake-up call', { categoryOrder: 4, sortOrder: 0 }),
  ];
  const attraction = (n, fields) => ({ _id: id(100 + n), restaurant: hotelId, active: true, ...fields });
  const attractions = [
    attraction(1, {
      name: 'City Heritage Museum', category: 'culture', distanceText: '2 km · 10 min drive',
      description: 'Maritime history in a restored customs house. Open 10 am to 6 pm, closed Mondays.',
    }),
    attraction(2, {
      name: 'Fishermen\'s Market', category: 'food', distanceText: '800 m · 10 min walk',
      description: 'Fresh catch at dawn and street food stalls in the evening.',
    }),
    attraction(3, { name: 'Lighthouse Point', category: 'nature', description: 'Sunset views over the bay.' }),
    attraction(4, { name: 'Old Fort', description: 'Closed for restoration this season.', active: false }),
  ];
  return { serviceTypes, attractions };
}

module.exports = { conciergeSeed };

'use strict';

// The demo menu of the seed hotel: two outlets (the Terrace Kitchen is the main one), main
// categories and subcategories per outlet, hotel-wide tags and add-ons, and items with tags,
// add-ons, schedules and a few switched off. Records name their outlet by id; the routes
// fill in the references the console reads.
//
// The large fixture (for benchmarks) keeps the same shape at size: 20 outlets, and in the
// main one 50 main categories, 200 subcategories and 5,000 items, with 50 tags and 30 add-ons.

const always = () => ({ type: 'always' });
const daily = (startTime, endTime) => ({ type: 'daily', startTime, endTime });
const weekly = (daysOfWeek, startTime, endTime) => ({ type: 'weekly', daysOfWeek, startTime, endTime });
const paused = (schedule) => ({ ...schedule, isAvailable: false });

function demoMenu(seedId, hotelId) {
  const id = (n) => seedId(100000 + n);
  const outlet = (n, fields) => ({
    _id: id(n),
    restaurant: hotelId,
    type: 'restaurant',
    active: true,
    isDefault: false,
    foodTypes: ['veg', 'non-veg'],
    menuOpenPopup: { isEnabled: false, title: 'NOTE', message: '', buttonText: 'Continue' },
    availability: always(),
    ...fields,
  });
  const terrace = outlet(1, {
    name: 'Terrace Kitchen',
    slug: 'terrace-kitchen',
    isDefault: true,
    description: 'All-day dining on the sea-facing terrace.',
    availability: daily('07:00', '23:00'),
    sortOrder: 0,
    isWithinHours: true,
  });
  const poolside = outlet(2, {
    name: 'Poolside Bar',
    slug: 'poolside-bar',
    type: 'bar',
    foodTypes: ['veg', 'non-veg'],
    closedMessage: 'The bar opens at 4 pm.',
    availability: weekly([0, 5, 6], '16:00', '23:30'),
    sortOrder: 1,
    isWithinHours: false,
  });

  const tag = (n, name, color, order) => ({ _id: id(100 + n), restaurant: hotelId, name, color, order });
  const tags = [
    tag(1, "Chef's special", '#855300', 1),
    tag(2, 'Spicy', '#C52020', 2),
    tag(3, 'Bestseller', '#2F7A34', 0),
    tag(4, 'New', '#5B54BB', 3),
  ];
  const addOn = (n, name, price, order) => ({ _id: id(200 + n), restaurant: hotelId, name, price, order });
  const addOns = [
    addOn(1, 'Extra cheese', 40, 2),
    addOn(2, 'Fried egg', 30, 1),
    addOn(3, 'Raita', 50, 3),
    addOn(4, 'Olives', 60, 4),
    addOn(5, 'Butter', 20.5, 0),
  ];

  const main = (n, at, name, order, fields = {}) => ({
    _id: id(300 + n), restaurant: hotelId, outlet: at._id, name, order,
    availability: always(), addOns: [], ...fields,
  });
  const mainCategories = [
    main(1, terrace, 'Breakfast', 1, { availability: daily('07:00', '10:30') }),
    main(2, terrace, 'Mains', 2, { addOns: [id(203)] }),
    main(3, terrace, 'Desserts', 4),
    main(4, terrace, 'Beverages', 3),
    main(5, poolside, 'Cocktails', 1, { availability: weekly([5, 6], '18:00', '23:00') }),
    main(6, poolside, 'Bar bites', 2),
  ];
  const sub = (n, parent, name, order, fields = {}) => ({
    _id: id(400 + n), restaurant: hotelId, outlet: parent.outlet, mainCategory: parent._id, name, order,
    availability: always(), addOns: [], ...fields,
  });
  const [breakfast, mains, desserts, beverages, cocktails, bites] = mainCategories;
  const subcategories = [
    sub(1, breakfast, 'South Indian', 1),
    sub(2, breakfast, 'Continental', 2, { addOns: [id(202)] }),
    sub(3, mains, 'Curries', 1),
    sub(4, mains, 'Breads', 2, { addOns: [id(205)] }),
    sub(5, mains, 'Rice', 3),
    sub(6, beverages, 'Hot drinks', 1),
    sub(7, beverages, 'Coolers', 2, { availability: paused(always()) }),
    sub(8, cocktails, 'Classics', 1),
    sub(9, bites, 'Fried', 1),
  ];
  const subOf = (name) => subcategories.find((s) => s.name === name);

  let itemNumber = 0;
  const item = (parent, subcategory, name, price, fields = {}) => {
    itemNumber += 1;
    return {
      _id: id(1000 + itemNumber),
      restaurant: hotelId,
      outlet: parent.outlet,
      mainCategory: parent._id,
      category: subcategory ? subcategory._id : null,
      name,
      price,
      isVeg: true,
      isJain: false,
      isVegan: false,
      isHalfJain: false,
      availability: always(),
      order: itemNumber,
      tags: [],
      addOns: [],
      ...fields,
    };
  };
  const nonVeg = { isVeg: false };
  const menuItems = [
    item(breakfast, subOf('South Indian'), 'Masala Dosa', 180, {
      description: 'Crisp rice crepe with spiced potato, sambar and chutneys.',
      tags: [id(103)], addOns: [id(201)],
    }),
    item(breakfast, subOf('South Indian'), 'Idli Sambar', 120, { isVegan: true }),
    item(breakfast, subOf('Continental'), 'Eggs Benedict', 340, { ...nonVeg, tags: [id(104)] }),
    item(breakfast, subOf('Continental'), 'Avocado Toast', 290, { isVegan: true, availability: paused(always()) }),
    item(mains, subOf('Curries'), 'Paneer Butter Masala', 320, { tags: [id(103)] }),
    item(mains, subOf('Curries'), 'Kerala Fish Curry', 420, { ...nonVeg, tags: [id(101), id(102)] }),
    item(mains, subOf('Curries'), 'Dal Tadka', 240, { isJain: true }),
    item(mains, subOf('Breads'), 'Butter Naan', 60),
    item(mains, subOf('Breads'), 'Appam', 45, { isVegan: true }),
    item(mains, subOf('Rice'), 'Veg Biryani', 340, { addOns: [id(203)] }),
    item(mains, subOf('Rice'), 'Chicken Biryani', 420, {
      ...nonVeg, tags: [id(102)], availability: weekly([5, 6, 0], '12:00', '15:00'),
    }),
    item(desserts, null, 'Chocolate Brownie', 180, { addOns: [id(201)] }),
    item(desserts, null, 'Payasam', 150, { isHalfJain: true, availability: paused(always()) }),
    item(beverages, subOf('Hot drinks'), 'Filter Coffee', 90, { tags: [id(103)] }),
    item(beverages, subOf('Coolers'), 'Fresh Lime Soda', 110),
    item(beverages, subOf('Coolers'), 'Mango Lassi', 140, { tags: [id(104)] }),
    item(cocktails, subOf('Classics'), 'Mojito', 450, { tags: [id(101)] }),
    item(cocktails, subOf('Classics'), 'Margarita', 480, { addOns: [id(204)] }),
    item(bites, subOf('Fried'), 'Calamari Rings', 380, { ...nonVeg }),
    item(bites, subOf('Fried'), 'Masala Fries', 220, { tags: [id(102)], addOns: [id(201)] }),
  ];

  return { outlets: [terrace, poolside], tags, addOns, mainCategories, subcategories, menuItems };
}

function largeMenu(seedId, hotelId) {
  const id = (n) => seedId(200000 + n);
  const schedules = [always(), daily('07:00', '22:00'), weekly([1, 3, 5], '12:00', '15:00'), paused(always())];
  const outlets = Array.from({ length: 20 }, (_, i) => ({
    _id: id(i),
    restaurant: hotelId,
    name: i === 0 ? 'Main Kitchen' : `Outlet ${i + 1}`,
    type: ['restaurant', 'cafe', 'bar', 'lounge'][i % 4],
    active: true,
    isDefault: i === 0,
    foodTypes: ['veg', 'non-veg'],
    menuOpenPopup: { isEnabled: false, title: 'NOTE', message: '', buttonText: 'Continue' },
    availability: schedules[i % 3],
    sortOrder: i,
  }));
  const main = outlets[0]._id;
  const tags = Array.from({ length: 50 }, (_, i) => ({
    _id: id(100 + i), restaurant: hotelId, name: `Tag ${i + 1}`,
    color: `#${((i * 2654435761) % 0xffffff).toString(16).padStart(6, '0')}`, order: i,
  }));
  const addOns = Array.from({ length: 30 }, (_, i) => ({
    _id: id(200 + i), restaurant: hotelId, name: `Add-on ${i + 1}`, price: 10 + i * 5, order: i,
  }));
  const mainCategories = Array.from({ length: 50 }, (_, i) => ({
    _id: id(300 + i), restaurant: hotelId, outlet: main, name: `Main category ${i + 1}`, order: i + 1,
    availability: schedules[i % schedules.length], addOns: [],
  }));
  const subcategories = Array.from({ length: 200 }, (_, i) => ({
    _id: id(400 + i), restaurant: hotelId, outlet: main, mainCategory: mainCategories[i % 50]._id,
    name: `Subcategory ${i + 1}`, order: Math.floor(i / 50) + 1,
    availability: schedules[i % schedules.length], addOns: [],
  }));
  const menuItems = Array.from({ length: 5000 }, (_, i) => {
    const subcategory = subcategories[i % 200];
    return {
      _id: id(1000 + i),
      restaurant: hotelId,
      outlet: main,
      mainCategory: subcategory.mainCategory,
      category: subcategory._id,
      name: `Dish ${i + 1}`,
      description: `House recipe number ${i + 1}.`,
      price: 50 + (i % 40) * 10,
      isVeg: i % 3 !== 0,
      isJain: i % 7 === 0,
      isVegan: i % 5 === 0,
      isHalfJain: false,
      availability: schedules[i % schedules.length],
      order: Math.floor(i / 200) + 1,
      tags: [tags[i % 50]._id, tags[(i * 7) % 50]._id].filter((t, k, all) => all.indexOf(t) === k),
      addOns: i % 4 === 0 ? [addOns[i % 30]._id] : [],
    };
  });
  return { outlets, tags, addOns, mainCategories, subcategories, menuItems };
}

const MENU_SIZES = ['demo', 'large'];

// The menu records of the seed hotel for size "demo" or "large".
function buildMenuSeed(seedId, hotelId, size = 'demo') {
  return size === 'large' ? largeMenu(seedId, hotelId) : demoMenu(seedId, hotelId);
}

module.exports = { buildMenuSeed, MENU_SIZES };

'use strict';

const express = require('express');
const { badRequest, notFound } = require('./errors');
const { menuAccess } = require('./menu');
const { newId } = require('./store');

const byOrder = (a, b) => (a.order ?? 0) - (b.order ?? 0);
const CSV_COLUMNS = ['mainCategory', 'category', 'name', 'description', 'price', 'isVeg', 'isJain', 'isVegan',
  'isHalfJain', 'image'];
const FLAGS = ['isVeg', 'isJain', 'isVegan', 'isHalfJain'];

function csvField(value) {
  const text = value === undefined || value === null ? '' : String(value);
  return /[",\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}

// Rows of fields; quoted fields may hold commas, quotes ("") and line breaks.
function parseCsv(text) {
  const rows = [];
  let row = [];
  let field = '';
  let quoted = false;
  for (let i = 0; i < text.length; i += 1) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { field += '"'; i += 1; } else if (c === '"') quoted = false;
      else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ',') { row.push(field); field = ''; } else if (c === '\n' || c === '\r') {
      if (c === '\r' && text[i + 1] === '\n') i += 1;
      row.push(field); rows.push(row); row = []; field = '';
    } else field += c;
  }
  if (field !== '' || row.length) { row.push(field); rows.push(row); }
  return rows.filter((r) => r.some((f) => f.trim() !== ''));
}

// The one file part of a multipart/form-data body, as bytes.
function filePart(req, fieldName) {
  const match = /boundary=(?:"([^"]+)"|([^;]+))/i.exec(req.headers['content-type'] || '');
  if (!match || !Buffer.isBuffer(req.body)) return null;
  const delimiter = Buffer.from(`--${match[1] || match[2]}`);
  const body = req.body;
  let at = body.indexOf(delimiter);
  while (at >= 0) {
    const headersStart = at + delimiter.length + 2;
    const headersEnd = body.indexOf('\r\n\r\n', headersStart);
    const next = body.indexOf(Buffer.concat([Buffer.from('\r\n'), delimiter]), headersEnd);
    if (headersEnd < 0 || next < 0) return null;
    const headers = body.subarray(headersStart, headersEnd).toString('utf8');
    if (new RegExp(`name="${fieldName}"`).test(headers) && /filename=/.test(headers)) {
      return body.subarray(headersEnd + 4, next);
    }
    at = next + 2;
  }
  return null;
}

// The menu changes of the items page and the CSV transfers: item create, update, delete and
// clear, and the outlet's menu as CSV (columns CSV_COLUMNS, one row per item).
function menuItemRoutes(ctx) {
  const { store } = ctx;
  const router = express.Router();
  const { guard, own, outletNamed, outletOf } = menuAccess(ctx);

  const itemOf = (req) => {
    const item = own(store.menuItems, req).find((i) => i._id === req.params.id);
    if (!item) throw notFound('Menu item not found.', 'MENU_ITEM_NOT_FOUND');
    return item;
  };
  const ids = (value) => (Array.isArray(value) ? value.filter((v) => typeof v === 'string') : []);
  // The fields a body may set; everything else is the server's.
  const fieldsOf = (body) => {
    const fields = {};
    for (const key of ['name', 'description', 'image']) if (typeof body[key] === 'string') fields[key] = body[key].trim();
    for (const key of FLAGS) if (typeof body[key] === 'boolean') fields[key] = body[key];
    if ('price' in body) {
      if (typeof body.price !== 'number' || !Number.isFinite(body.price) || body.price < 0) {
        throw badRequest('Price must be a number of at least 0.');
      }
      fields.price = body.price;
    }
    if (Number.isInteger(body.order)) fields.order = body.order;
    if (body.availability && typeof body.availability === 'object') fields.availability = body.availability;
    if (typeof body.mainCategory === 'string') fields.mainCategory = body.mainCategory;
    if (typeof body.category === 'string') fields.category = body.category || null;
    for (const key of ['tags', 'addOns', 'addOnExclusions']) if (key in body) fields[key] = ids(body[key]);
    return fields;
  };

  router.post('/menu-item', ...guard, (req, res) => {
    const outlet = outletNamed(req, typeof req.body.outlet === 'string' ? req.body.outlet : '');
    const fields = fieldsOf(req.body);
    if (!fields.name) throw badRequest('Name is required.');
    if (!own(store.mainCategories, req).some((m) => m._id === fields.mainCategory && m.outlet === outlet._id)) {
      throw badRequest('Main category not found.');
    }
    const siblings = own(store.menuItems, req).filter((i) => i.outlet === outlet._id);
    const item = {
      _id: newId(), restaurant: req.hotel._id, outlet: outlet._id, category: null, description: '', image: '',
      price: 0, isVeg: true, isJain: false, isVegan: false, isHalfJain: false, availability: { type: 'always' },
      tags: [], addOns: [], addOnExclusions: [], order: siblings.reduce((max, i) => Math.max(max, i.order ?? 0), 0) + 1,
      ...fields,
    };
    store.menuItems.push(item);
    res.status(201).json(item);
  });

  // Before "/menu-item/:id", which would take "clear" for an id.
  router.delete('/menu-item/clear', ...guard, (req, res) => {
    const outlet = outletOf(req);
    const before = store.menuItems.length;
    store.menuItems = store.menuItems.filter((i) => !(i.restaurant === req.hotel._id && i.outlet === outlet._id));
    res.json({ message: `Deleted ${before - store.menuItems.length} items.` });
  });

  router.put('/menu-item/:id', ...guard, (req, res) => {
    const item = itemOf(req);
    Object.assign(item, fieldsOf(req.body));
    res.json(item);
  });

  router.delete('/menu-item/:id', ...guard, (req, res) => {
    const item = itemOf(req);
    store.menuItems = store.menuItems.filter((i) => i !== item);
    res.json({ message: 'Menu item deleted.' });
  });

  router.get('/menu/export', ...guard, (req, res) => {
    const outlet = outletOf(req);
    const mains = new Map(own(store.mainCategories, req).map((m) => [m._id, m.name]));
    const subs = new Map(own(store.subcategories, req).map((s) => [s._id, s.name]));
    const lines = [CSV_COLUMNS.join(',')];
    for (const item of own(store.menuItems, req).filter((i) => i.outlet === outlet._id).sort(byOrder)) {
      const row = { ...item, mainCategory: mains.get(item.mainCategory) || '', category: subs.get(item.category) || '' };
      lines.push(CSV_COLUMNS.map((column) => csvField(row[column])).join(','));
    }
    res.type('text/csv').send(`${lines.join('\r\n')}\r\n`);
  });

  // Rows name their categories; missing ones are made, and an item of the same name in the
  // same main category is updated instead of added twice.
  router.post('/menu/import', ...guard, express.raw({ type: 'multipart/form-data', limit: '5mb' }), (req, res) => {
    const outlet = outletOf(req);
    const file = filePart(req, 'file');
    if (!file) throw badRequest('Attach a CSV file as the field "file".');
    const [header, ...rows] = parseCsv(file.toString('utf8'));
    if (!header || !['mainCategory', 'name', 'price'].every((c) => header.includes(c))) {
      throw badRequest('The file needs the columns mainCategory, name and price.');
    }
    const inOutlet = (list) => own(list, req).filter((r) => r.outlet === outlet._id);
    const findOrMake = (list, name, fields) => {
      let record = inOutlet(list).find((r) => r.name === name && Object.keys(fields).every((k) => r[k] === fields[k]));
      if (!record) {
        record = { _id: newId(), restaurant: req.hotel._id, outlet: outlet._id, name, order: inOutlet(list).length + 1,
          availability: { type: 'always' }, addOns: [], ...fields };
        list.push(record);
      }
      return record;
    };
    let count = 0;
    for (const fields of rows) {
      const row = Object.fromEntries(header.map((column, i) => [column, (fields[i] || '').trim()]));
      const price = Number(row.price);
      if (!row.name || !row.mainCategory || !Number.isFinite(price) || price < 0) continue;
      const main = findOrMake(store.mainCategories, row.mainCategory, {});
      const sub = row.category ? findOrMake(store.subcategories, row.category, { mainCategory: main._id }) : null;
      const values = {
        mainCategory: main._id, category: sub ? sub._id : null, name: row.name, description: row.description || '',
        price, image: row.image || '',
      };
      for (const flag of FLAGS) if (flag in row) values[flag] = row[flag].toLowerCase() === 'true';
      const existing = inOutlet(store.menuItems).find((i) => i.name === row.name && i.mainCategory === main._id);
      if (existing) Object.assign(existing, values);
      else {
        store.menuItems.push({ _id: newId(), restaurant: req.hotel._id, outlet: outlet._id, isVeg: true, isJain: false,
          isVegan: false, isHalfJain: false, availability: { type: 'always' }, tags: [], addOns: [],
          order: inOutlet(store.menuItems).length + 1, ...values });
      }
      count += 1;
    }
    res.json({ message: `Imported ${count} items.` });
  });

  return router;
}

module.exports = { menuItemRoutes, parseCsv, filePart };

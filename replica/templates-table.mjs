// Writes tests/fixtures/templates.tsv and tests/fixtures/index.tsv from the
// template places (src/templates.js) and the fixtures' ground truth, for the
// C++ template cutter and its test.
//   templates.tsv: id  width  height  fixture  left  top  tolerance  search
//                  (left/top: window coordinates of the picture's top-left)
//   index.tsv:     fixture  code  window-png
import fs from 'node:fs';
import path from 'node:path';
import { TEMPLATE_PLACES, TEMPLATE_SIZES } from './src/templates.js';

const dir = process.argv[2] || path.join(path.dirname(new URL(import.meta.url).pathname), '..', 'tests', 'fixtures');
const gts = {};
for (const f of fs.readdirSync(dir)) {
  if (!f.endsWith('.json')) continue;
  const gt = JSON.parse(fs.readFileSync(path.join(dir, f), 'utf8'));
  if (gt.schema === 1 && gt.files) gts[gt.name] = gt;
}
const rows = ['# id\twidth\theight\tfixture\tleft\ttop\ttolerance\tsearch'];
for (const t of [...TEMPLATE_PLACES].sort((a, b) => a.id - b.id)) {
  const gt = gts[t.fixture];
  if (!gt) throw new Error(`fixture ${t.fixture} missing for template ${t.id}`);
  const a = t.from === 'pageMarker' ? gt.pageMarker : gt.origin.window;
  const [w, h] = TEMPLATE_SIZES[t.id];
  rows.push([t.id, w, h, t.fixture, a[0] + t.rect[0], a[1] + t.rect[1], t.tol, t.search].join('\t'));
}
fs.writeFileSync(path.join(dir, 'templates.tsv'), `${rows.join('\n')}\n`);
const idx = ['# fixture\tcode\twindow-png', ...Object.values(gts).sort((a, b) => a.name.localeCompare(b.name)).map((g) => [g.name, g.code, g.files.window].join('\t'))];
fs.writeFileSync(path.join(dir, 'index.tsv'), `${idx.join('\n')}\n`);
console.log(`${rows.length - 1} templates, ${idx.length - 1} fixtures`);

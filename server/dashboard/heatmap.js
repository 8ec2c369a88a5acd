// The keys of the F layout as an SVG, each tinted by its share of errors: blue for few,
// orange, red for the most; a key with too few presses to judge stays grey.
import { s } from './dom.js';
import { percent, keyName } from './format.js';

const ROWS = [
  { offset: 0, keys: ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0'] },
  { offset: 0.5, keys: ['f', 'g', 'ğ', 'ı', 'o', 'd', 'r', 'n', 'h', 'p', 'q', 'w'] },
  { offset: 0.75, keys: ['u', 'i', 'e', 'a', 'ü', 't', 'k', 'm', 'l', 'y', 'ş', 'x'] },
  { offset: 1.25, keys: ['j', 'ö', 'v', 'c', 'ç', 'z', 's', 'b', '.', ','] },
];
const KEY = 52;
const GAP = 6;
const FEW_PRESSES = 5;

// The tint for a share of errors relative to the worst key's.
export function tint(share, worst) {
  const level = worst > 0 ? share / worst : 0;
  return level >= 0.75 ? 'high' : level >= 0.4 ? 'mid' : 'low';
}

export function heatMap(entries) {
  const found = new Map(entries.map((entry) => [entry.key.toLocaleLowerCase('tr-TR'), entry]));
  const share = (entry) => (entry && entry.presses > 0 ? entry.errors / entry.presses : 0);
  const judged = entries.filter((e) => e.presses >= FEW_PRESSES);
  const worst = Math.max(0, ...judged.map(share));
  const width = 12.75 * (KEY + GAP);
  const height = 5 * (KEY + GAP);
  const svg = s('svg', { viewBox: `0 0 ${width} ${height}`, class: 'heatmap', role: 'img', id: 'heatMap',
    'aria-label': `Tuş haritası; en yüksek hata oranı ${percent(worst)}.` });
  const drawKey = (key, x, y, w) => {
    const entry = found.get(key === ' ' ? ' ' : key) ?? (key === ' ' ? found.get('space') : undefined);
    const few = !entry || entry.presses < FEW_PRESSES;
    const kind = few ? 'few' : tint(share(entry), worst);
    const group = s('g', { class: `key ${kind}`, 'data-key': keyName(key) },
      s('rect', { x, y, width: w, height: KEY, rx: 6 }),
      s('text', { x: x + w / 2, y: y + 22, 'text-anchor': 'middle', class: 'name' }, keyName(key) === 'boşluk' ? '' : keyName(key)),
      s('text', { x: x + w / 2, y: y + 42, 'text-anchor': 'middle', class: 'share' }, few ? '' : percent(share(entry))),
      s('title', {}, few ? `${keyName(key)}: az veri` : `${keyName(key)}: ${entry.presses} basış, ${entry.errors} hata (${percent(share(entry))})`));
    svg.append(group);
  };
  ROWS.forEach((row, r) => row.keys.forEach((key, i) => drawKey(key, (row.offset + i) * (KEY + GAP), r * (KEY + GAP), KEY)));
  drawKey(' ', 3.25 * (KEY + GAP), 4 * (KEY + GAP), 6 * (KEY + GAP) - GAP);
  return svg;
}

// Speed and accuracy over days as an SVG: a bar a day for net speed on the left scale,
// a dot a day for accuracy on the right one (%0 to %100).
import { s } from './dom.js';
import { number, percent, date } from './format.js';

const WIDTH = 640;
const HEIGHT = 240;
const PAD = { left: 44, right: 48, top: 16, bottom: 30 };

// A round top for the speed scale with four even steps.
function scaleTop(highest) {
  const step = Math.max(5, Math.ceil(highest / 4 / 5) * 5);
  return step * 4;
}

export function daysChart(days) {
  const plotWidth = WIDTH - PAD.left - PAD.right;
  const plotHeight = HEIGHT - PAD.top - PAD.bottom;
  const top = scaleTop(Math.max(1, ...days.map((d) => d.netCpm ?? 0)));
  const slot = plotWidth / Math.max(1, days.length);
  const y = (value) => PAD.top + plotHeight * (1 - value);
  const best = days.reduce((a, d) => (a === null || d.netCpm > a.netCpm ? d : a), null);
  const label = days.length
    ? `Hız ve doğruluk, ${days.length} gün: ${date(days[0].day)} ile ${date(days.at(-1).day)} arası; en iyi gün ${number(best.netCpm)} net vuruş/dk, ${date(best.day)}.`
    : 'Henüz çalışılan gün yok.';
  const svg = s('svg', { viewBox: `0 0 ${WIDTH} ${HEIGHT}`, class: 'chart', role: 'img', 'aria-label': label, id: 'daysChart' });
  for (let i = 0; i <= 4; ++i) {
    const at = y(i / 4);
    svg.append(s('line', { x1: PAD.left, x2: WIDTH - PAD.right, y1: at, y2: at, class: 'grid' }),
      s('text', { x: PAD.left - 8, y: at + 4, class: 'axis speed', 'text-anchor': 'end' }, number((top * i) / 4)),
      s('text', { x: WIDTH - PAD.right + 8, y: at + 4, class: 'axis accuracy' }, percent(i / 4)));
  }
  days.forEach((day, i) => {
    const x = PAD.left + slot * i;
    const barWidth = Math.min(36, Math.max(2, slot * 0.64));
    const barTop = y((day.netCpm ?? 0) / top);
    svg.append(s('rect', {
      x: x + (slot - barWidth) / 2, y: barTop, width: barWidth, height: PAD.top + plotHeight - barTop, rx: 3, class: 'bar',
    }, s('title', {}, `${date(day.day)}: ${number(day.netCpm)} net vuruş/dk, ${percent(day.accuracy)} doğruluk`)));
    if (day.accuracy !== null && day.accuracy !== undefined) {
      svg.append(s('circle', { cx: x + slot / 2, cy: y(day.accuracy), r: Math.min(5, slot / 3), class: 'dot' }));
    }
  });
  if (days.length) {
    svg.append(s('text', { x: PAD.left, y: HEIGHT - 8, class: 'axis' }, date(days[0].day)),
      s('text', { x: WIDTH - PAD.right, y: HEIGHT - 8, class: 'axis', 'text-anchor': 'end' }, date(days.at(-1).day)));
  }
  return svg;
}

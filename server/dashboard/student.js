// A student's page: speed and accuracy over days, the heat map of keys, the keys mixed
// up most, and the exams with their wrong words.
import { api } from './api.js';
import { h, show } from './dom.js';
import { number, net, percent, dateTime, keyName } from './format.js';
import { daysChart } from './chart.js';
import { heatMap } from './heatmap.js';

function card(title, id, ...content) {
  return h('section', { class: 'card', 'aria-labelledby': id }, h('h2', { id }, title), ...content);
}

function legend() {
  return h('ul', { class: 'legend' },
    h('li', {}, h('span', { class: 'swatch low' }), 'az hata'),
    h('li', {}, h('span', { class: 'swatch mid' }), 'orta'),
    h('li', {}, h('span', { class: 'swatch high' }), 'en çok hata'),
    h('li', {}, h('span', { class: 'swatch few' }), 'az veri: 5 basıştan az'));
}

function confusions(list) {
  if (!list.length) return h('p', { class: 'muted' }, 'Karıştırılan tuş yok.');
  return h('ol', { class: 'confusions', id: 'confusions' }, [...list].sort((a, b) => b.count - a.count)
    .map((c) => h('li', {}, `${keyName(c.expected)} yerine ${keyName(c.given)}: ${number(c.count)}`)));
}

function exam(item) {
  const wrong = item.wrongWords ?? [];
  return h('li', { class: 'exam' },
    h('div', { class: 'exam-head' },
      h('h3', {}, item.passageTitle),
      h('span', { class: 'verdict' }, item.verdict ?? '')),
    h('p', { class: 'muted' }, `${dateTime(item.finishedAt * 1000)} · ${number(item.minutes)} dakika`),
    h('dl', { class: 'figures' },
      [['Brüt', number(item.gross)], ['Hata', number(item.errors)], ['Net', net(item.net)],
        ['Kelime', number(item.words)], ['Hata payı', percent(item.errorShare, { tenths: true })]]
        .map(([term, value]) => h('div', {}, h('dt', {}, term), h('dd', {}, value)))),
    wrong.length
      ? h('details', {}, h('summary', {}, `Yanlış kelimeler (${wrong.length})`),
        h('table', { class: 'wrong' },
          h('thead', {}, h('tr', {}, h('th', { scope: 'col' }, 'Yazılan'), h('th', { scope: 'col' }, 'Doğrusu'))),
          h('tbody', {}, wrong.map((w) => h('tr', {}, h('td', { class: 'typed' }, w.typed), h('td', {}, w.expected))))))
      : h('p', { class: 'muted' }, 'Yanlış kelime yok.'));
}

export async function studentPage(classId, studentId) {
  const student = await api.student(studentId);
  const classLink = `#/sinif/${encodeURIComponent(classId)}`;
  show(student.name,
    h('nav', { class: 'crumbs', 'aria-label': 'Konum' }, h('a', { href: '#/' }, 'Sınıflarım'), ' / ',
      h('a', { href: classLink }, student.className), ' / ', student.name),
    h('h1', {}, student.name),
    h('div', { class: 'columns' },
      card('Hız ve doğruluk', 'daysTitle',
        h('p', { class: 'legend-line' }, h('span', { class: 'swatch bar' }), 'net vuruş/dk ', h('span', { class: 'swatch dot' }), 'doğruluk'),
        daysChart(student.days ?? [])),
      card('Karıştırılan tuşlar', 'confusionsTitle', h('p', { class: 'muted' }, 'en sık olan önce'), confusions(student.confusions ?? []))),
    card('Tuş haritası', 'heatTitle', heatMap(student.keys ?? []), legend()),
    card('Sınavlar', 'examsTitle', (student.exams ?? []).length
      ? h('ul', { class: 'exams', id: 'exams' }, [...student.exams].sort((a, b) => (a.finishedAt < b.finishedAt ? 1 : -1)).map(exam))
      : h('p', { class: 'muted' }, 'Henüz sınav yok.')));
}

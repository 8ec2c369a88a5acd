// A class's table of students, sortable by every column and asked for again every few
// seconds, so that a level finished in the app shows here within moments.
import { api, SignedOut } from './api.js';
import { h, show } from './dom.js';
import { number, net, percent, duration, ago, dateTime } from './format.js';

const POLL_MS = 2500;

const byName = (a, b) => a.name.localeCompare(b.name, 'tr-TR');

// Each column: its heading, how a student's cell reads, and the value it sorts by.
const COLUMNS = [
  { key: 'name', title: 'Öğrenci', text: (s) => s.name, compare: byName },
  { key: 'levels', title: 'Seviye', text: (s) => number(s.levels) },
  { key: 'keys', title: 'Tuş', text: (s) => number(s.keys) },
  { key: 'timePractised', title: 'Çalışma süresi', text: (s) => duration(s.timePractised) },
  { key: 'recentNetCpm', title: 'Son net hız', text: (s) => number(s.recentNetCpm) },
  { key: 'accuracy', title: 'Doğruluk', text: (s) => percent(s.accuracy) },
  { key: 'bestExamNet', title: 'En iyi sınav', text: (s) => (s.bestExamNet === null || s.bestExamNet === undefined
    ? '–' : `${net(s.bestExamNet)}${s.bestExamVerdict ? ` · ${s.bestExamVerdict}` : ''}`) },
  { key: 'lastActive', title: 'Son etkinlik', text: (s) => ago(s.lastActive),
    value: (s) => (s.lastActive ? new Date(s.lastActive).getTime() : null) },
];

// Sorts a copy; a missing value goes last either way, and ties fall back on the name.
export function sortStudents(students, key, ascending) {
  const column = COLUMNS.find((c) => c.key === key) ?? COLUMNS[0];
  const value = column.value ?? ((s) => s[column.key]);
  const sign = ascending ? 1 : -1;
  return [...students].sort((a, b) => {
    if (column.compare) return sign * column.compare(a, b);
    const x = value(a);
    const y = value(b);
    const xMissing = x === null || x === undefined;
    const yMissing = y === null || y === undefined;
    if (xMissing || yMissing) return xMissing === yMissing ? byName(a, b) : xMissing ? 1 : -1;
    return x === y ? byName(a, b) : sign * (x < y ? -1 : 1);
  });
}

export async function classPage(classId) {
  const [classes, first] = await Promise.all([api.classes(), api.students(classId)]);
  const item = classes.find((c) => String(c.id) === String(classId));
  const name = item ? item.name : 'Sınıf';
  const sort = { key: 'name', ascending: true };
  let students = first;
  let previous = new Map(first.map((s) => [s.id, s.levels]));

  const updated = h('p', { class: 'muted', id: 'updated' });
  const body = h('tbody');
  const headings = COLUMNS.map((column) => {
    const button = h('button', {
      type: 'button', class: 'sort', 'data-sort': column.key,
      onclick: () => {
        sort.ascending = sort.key === column.key ? !sort.ascending : column.key === 'name';
        sort.key = column.key;
        draw();
      },
    }, column.title);
    return h('th', { scope: 'col' }, button);
  });
  const table = h('table', { class: 'students', id: 'students' },
    h('caption', { class: 'visually-hidden' }, `${name} öğrencileri; sıralamak için bir sütun başlığına basın`),
    h('thead', {}, h('tr', {}, headings)), body);

  function draw(changed = new Set()) {
    headings.forEach((th, i) => {
      const key = COLUMNS[i].key;
      if (key === sort.key) th.setAttribute('aria-sort', sort.ascending ? 'ascending' : 'descending');
      else th.removeAttribute('aria-sort');
    });
    body.replaceChildren(...sortStudents(students, sort.key, sort.ascending).map((student) => h('tr', {
      'data-student': student.id, class: changed.has(student.id) ? 'changed' : null,
    }, COLUMNS.map((column, i) => (i === 0
      ? h('th', { scope: 'row' }, h('a', { href: `#/sinif/${encodeURIComponent(classId)}/ogrenci/${encodeURIComponent(student.id)}` }, student.name))
      : h('td', { 'data-column': column.key, title: column.key === 'lastActive' && student.lastActive ? dateTime(student.lastActive) : null }, column.text(student)))))));
    if (!students.length) body.append(h('tr', {}, h('td', { colspan: COLUMNS.length, class: 'muted' }, 'Bu sınıfa henüz öğrenci katılmadı.')));
    updated.textContent = `Son güncelleme: ${new Date().toLocaleTimeString('tr-TR')}`;
  }

  draw();
  show(name,
    h('nav', { class: 'crumbs', 'aria-label': 'Konum' }, h('a', { href: '#/' }, 'Sınıflarım'), ' / ', name),
    h('div', { class: 'title-row' }, h('h1', {}, name),
      item && item.open ? h('p', { class: 'code-box' }, h('span', { class: 'label' }, 'Katılma kodu'), h('span', { class: 'code' }, item.code)) : null),
    h('div', { class: 'title-row' }, updated,
      h('a', { class: 'button', id: 'export', href: api.exportUrl(classId), download: `sinif-${classId}.csv` }, 'CSV olarak indir')),
    h('div', { class: 'table-scroll', tabindex: '0', role: 'region', 'aria-label': `${name} tablosu` }, table));

  let stopped = false;
  let timer = null;
  const poll = async () => {
    try {
      const fresh = await api.students(classId);
      if (stopped) return;
      const changed = new Set(fresh.filter((s) => previous.get(s.id) !== s.levels).map((s) => s.id));
      students = fresh;
      previous = new Map(fresh.map((s) => [s.id, s.levels]));
      draw(changed);
    } catch (error) {
      // A session that ended shows the sign-in form; any other missed answer is tried
      // again at the next tick, and the time of the last update says how old the table is.
      if (error instanceof SignedOut) {
        window.dispatchEvent(new HashChangeEvent('hashchange'));
        return;
      }
    }
    if (!stopped) timer = setTimeout(poll, POLL_MS);
  };
  timer = setTimeout(poll, POLL_MS);
  return () => {
    stopped = true;
    clearTimeout(timer);
  };
}

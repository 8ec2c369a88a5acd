// The teacher's classes: a form to make one, and for each its join code, large enough to
// read out or project, with renewing and closing.
import { api } from './api.js';
import { h, show, announce } from './dom.js';
import { number } from './format.js';

// The code shown over the whole page, for a projector.
function projectCode(name, code) {
  const dialog = h('dialog', { class: 'projector', 'aria-label': `${name} katılma kodu` },
    h('p', {}, name),
    h('p', { class: 'code huge' }, code),
    h('p', { class: 'muted' }, 'Uygulamada “Sınıfa katıl” ile bu kodu girin.'),
    h('form', { method: 'dialog' }, h('button', { class: 'primary' }, 'Kapat')));
  dialog.addEventListener('close', () => dialog.remove());
  document.body.append(dialog);
  dialog.showModal();
}

// Runs a button's request; a refusal is said in the live region instead of lost.
async function act(work, done) {
  try {
    await work();
    announce(done);
  } catch (problem) {
    announce(problem.message);
  }
}

function classCard(item, redraw) {
  const actions = item.open ? [
    h('button', { type: 'button', onclick: () => projectCode(item.name, item.code) }, 'Kodu büyüt'),
    h('button', {
      type: 'button',
      onclick: () => act(async () => {
        await api.renewCode(item.id);
        await redraw();
      }, `${item.name} için yeni kod alındı.`),
    }, 'Kodu yenile'),
    h('button', {
      type: 'button', class: 'danger',
      onclick: () => confirm(`${item.name} kapatılsın mı? Kapalı sınıfa yeni öğrenci katılamaz.`) && act(async () => {
        await api.closeClass(item.id);
        await redraw();
      }, `${item.name} kapatıldı.`),
    }, 'Sınıfı kapat'),
  ] : [];
  return h('li', { class: `card class-card${item.open ? '' : ' closed'}`, 'data-class': item.id },
    h('h2', {}, h('a', { href: `#/sinif/${encodeURIComponent(item.id)}` }, item.name)),
    h('p', { class: 'muted' }, `${number(item.students)} öğrenci`, item.open ? '' : ' · kapalı'),
    item.open
      ? h('div', { class: 'code-box' }, h('span', { class: 'label' }, 'Katılma kodu'), h('span', { class: 'code' }, item.code))
      : h('p', { class: 'badge' }, 'Kapalı: yeni katılım yok'),
    h('div', { class: 'actions' }, h('a', { class: 'button', href: `#/sinif/${encodeURIComponent(item.id)}` }, 'Öğrenciler'), actions));
}

export async function classesPage() {
  const classes = await api.classes();
  const redraw = () => classesPage();
  const name = h('input', { id: 'className', name: 'name', required: true, maxlength: '80', placeholder: 'ör. 9-B Klavye' });
  const error = h('p', { class: 'error', role: 'alert' });
  const form = h('form', {
    class: 'inline',
    onsubmit: async (event) => {
      event.preventDefault();
      error.textContent = '';
      const wanted = name.value.trim();
      if (!wanted) return;
      try {
        const made = await api.makeClass(wanted);
        await redraw();
        announce(`${wanted} oluşturuldu, katılma kodu ${made.code}.`);
      } catch (problem) {
        error.textContent = problem.message;
      }
    },
  }, h('label', { for: 'className' }, 'Yeni sınıfın adı'), name, h('button', { type: 'submit', class: 'primary' }, 'Sınıf oluştur'));
  const list = classes.length
    ? h('ul', { class: 'grid', id: 'classes' }, classes.map((item) => classCard(item, redraw)))
    : h('p', { class: 'muted', id: 'classes' }, 'Henüz sınıfınız yok. İlk sınıfınızı yukarıdan oluşturun.');
  show('Sınıflarım', h('h1', {}, 'Sınıflarım'), h('section', { class: 'card' }, form, error), list);
}

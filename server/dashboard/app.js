// The dashboard's pages, chosen by the address's hash so that the browser's back button
// and bookmarks work: #/ the classes, #/sinif/ID a class's table, #/sinif/ID/ogrenci/SID
// a student's page. Whatever page asks the service and hears 401 gives way to sign-in.
import { api, SignedOut, ApiError } from './api.js';
import { h, show } from './dom.js';
import { signInPage } from './signin.js';
import { classesPage } from './classes.js';
import { classPage } from './classtable.js';
import { studentPage } from './student.js';

let leave = () => {};
let shown = 0;

function route() {
  const parts = location.hash.replace(/^#\/?/, '').split('/').filter(Boolean).map(decodeURIComponent);
  if (parts[0] === 'sinif' && parts[1] && parts[2] === 'ogrenci' && parts[3]) return () => studentPage(parts[1], parts[3]);
  if (parts[0] === 'sinif' && parts[1]) return () => classPage(parts[1]);
  return () => classesPage();
}

// Draws the page the address names; a page that is still loading when the address
// changes again is stopped as soon as it is ready, so that only one page polls.
async function render() {
  leave();
  leave = () => {};
  const mine = ++shown;
  try {
    const stop = (await route()()) ?? (() => {});
    if (mine !== shown) {
      stop();
      return;
    }
    leave = stop;
    document.getElementById('signOut').hidden = false;
  } catch (error) {
    if (mine !== shown) return;
    if (error instanceof SignedOut) {
      document.getElementById('signOut').hidden = true;
      signInPage(render);
    } else {
      show('Hata', h('section', { class: 'card narrow' },
        h('h1', {}, 'Bir sorun çıktı'),
        h('p', { class: 'error' }, error instanceof ApiError ? error.message : 'Sayfa açılamadı.'),
        h('p', {}, h('a', { href: '#/' }, 'Sınıflara dön'))));
      if (!(error instanceof ApiError)) console.error(error);
    }
  }
}

document.getElementById('signOut').addEventListener('click', async () => {
  await api.signOut().catch(() => {});
  if (location.hash.replace(/^#\/?/, '') === '') render();
  else location.hash = '#/';
});
window.addEventListener('hashchange', render);
render();

// The sign-in form; on success the page that asked is drawn again.
import { api, SignedOut, ApiError } from './api.js';
import { h, show } from './dom.js';

export function signInPage(onSignedIn) {
  const error = h('p', { class: 'error', id: 'signInError', role: 'alert' });
  const email = h('input', { id: 'email', name: 'email', type: 'email', autocomplete: 'username', required: true });
  const password = h('input', { id: 'password', name: 'password', type: 'password', autocomplete: 'current-password', required: true });
  const submit = h('button', { type: 'submit', class: 'primary' }, 'Giriş yap');
  const form = h('form', {
    class: 'stack', 'aria-describedby': 'signInError',
    onsubmit: async (event) => {
      event.preventDefault();
      error.textContent = '';
      submit.disabled = true;
      try {
        await api.signIn(email.value.trim(), password.value);
        password.value = '';
        onSignedIn();
      } catch (problem) {
        if (problem instanceof SignedOut) error.textContent = 'E-posta ya da parola yanlış.';
        else if (problem instanceof ApiError && problem.status === 429) error.textContent = 'Çok fazla deneme yapıldı; biraz sonra yeniden deneyin.';
        else error.textContent = problem.message;
        password.select();
      } finally {
        submit.disabled = false;
      }
    },
  },
  h('label', { for: 'email' }, 'E-posta'), email,
  h('label', { for: 'password' }, 'Parola'), password,
  error, submit);
  show('Giriş', h('section', { class: 'card narrow' },
    h('h1', {}, 'Öğretmen girişi'),
    h('p', { class: 'muted' }, 'Sınıflarınızı ve öğrencilerinizin ilerlemesini görmek için giriş yapın.'),
    form));
  email.focus();
}

/** The sign-in name and password for an administrator to pass on, shown once. */
export function CredentialHandout(props: { title: string; username: string; password: string; note: string; onDone: () => void }) {
  return (
    <div className="credential-handout" role="status">
      <strong>{props.title}</strong>
      <p>
        Give these to {props.username} — {props.note}
      </p>
      <dl>
        <dt>Username</dt>
        <dd>{props.username}</dd>
        <dt>First password</dt>
        <dd>{props.password}</dd>
      </dl>
      <button type="button" className="link-button" onClick={props.onDone}>
        Done
      </button>
    </div>
  );
}

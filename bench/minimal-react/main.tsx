// The baseline page for start-up: the least a React page does to show a sign-in form, marking
// its paint the way the sign-in screen does.
import { StrictMode, useLayoutEffect, useState } from "react";
import { createRoot } from "react-dom/client";
import { markPainted, SIGN_IN_PAINTED } from "../../frontend/core/startupMark.js";

function SignInForm() {
  const [name, setName] = useState("");
  const [password, setPassword] = useState("");
  useLayoutEffect(() => markPainted(SIGN_IN_PAINTED), []);
  return (
    <form onSubmit={(event) => event.preventDefault()}>
      <h1>Welcome back</h1>
      <label>
        Username <input value={name} onChange={(event) => setName(event.target.value)} autoFocus />
      </label>
      <label>
        Password <input type="password" value={password} onChange={(event) => setPassword(event.target.value)} />
      </label>
      <button type="submit">Sign in</button>
    </form>
  );
}

const root = document.getElementById("root");
if (root)
  createRoot(root).render(
    <StrictMode>
      <SignInForm />
    </StrictMode>,
  );

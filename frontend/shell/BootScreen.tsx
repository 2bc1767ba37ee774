import { LogoLockup } from "./LogoLockup.js";

/** Shown while the first session check of the page runs. */
export function BootScreen() {
  return (
    <div className="centered-screen">
      <div className="boot-logo">
        <LogoLockup size={34} />
      </div>
    </div>
  );
}

import type { ReactNode } from "react";
import { LogoLockup } from "../LogoLockup.js";

/** The centred card of the screens before the main layout, headed by the brand mark. */
export function AuthCard({ wide = false, brandSize, children }: { wide?: boolean; brandSize?: number; children: ReactNode }) {
  return (
    <div className="centered-screen">
      <div className={wide ? "auth-card auth-card-wide" : "auth-card"}>
        <div className="auth-brand">
          <LogoLockup size={brandSize} />
        </div>
        {children}
      </div>
    </div>
  );
}

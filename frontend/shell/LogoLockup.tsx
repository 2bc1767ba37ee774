/** The brand mark; the style sheet supplies its light and dark image. */
export function LogoLockup({ size = 26 }: { size?: number }) {
  return <span className="logo-lockup is-brand" role="img" aria-label="Zarim" style={{ height: size }} />;
}

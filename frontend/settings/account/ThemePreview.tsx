/** A small drawing of a theme for its option card; the style sheet colours it. */
export function ThemePreview({ mode }: { mode: "light" | "dark" }) {
  return (
    <span className={`set-theme-preview is-${mode}`} aria-hidden="true">
      <span className="set-theme-rail" />
      <span className="set-theme-body">
        <span className="set-theme-line is-wide" />
        <span className="set-theme-line" />
        <span className="set-theme-line is-short" />
      </span>
    </span>
  );
}

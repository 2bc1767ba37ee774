/** The download's track and its line; nothing while no share is known. */
export function UpdateProgress({ progress, label }: { progress: number | null; label: string }) {
  if (progress === null) return null;
  return (
    <div className="update-progress">
      <div className="progress-track">
        <div className="progress-fill" style={{ width: `${Math.round(progress * 100)}%` }} />
      </div>
      <span className="muted small">{label}</span>
    </div>
  );
}

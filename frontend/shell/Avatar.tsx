const hues = [212, 262, 168, 12, 330, 42, 190, 285] as const;

/** A stable hue for a name: the same in every window and session. */
export function avatarHue(name: string): number {
  let hash = 0;
  for (let i = 0; i < name.length; i++) hash = (Math.imul(hash, 31) + name.charCodeAt(i)) | 0;
  return hues[Math.abs(hash) % hues.length] ?? hues[0];
}

/** Up to two initials; "anna.berg@x" gives "AB". */
export function avatarInitials(name: string): string {
  return name
    .trim()
    .split(/[\s@.]+/)
    .filter(Boolean)
    .slice(0, 2)
    .map((part) => (Array.from(part)[0] ?? "").toUpperCase())
    .join("");
}

export function Avatar({ name, size = 32 }: { name: string; size?: number }) {
  const h = avatarHue(name);
  return (
    <span
      className="avatar"
      style={{
        width: size,
        height: size,
        fontSize: Math.round(size * 0.38),
        background: `linear-gradient(135deg, hsl(${h} 70% 52%), hsl(${h + 24} 72% 40%))`,
      }}
    >
      {avatarInitials(name)}
    </span>
  );
}

/** How long ago an ISO moment was, in short English. */
export function timeAgo(moment: string, now: number = Date.now()): string {
  const minutes = Math.round((now - Date.parse(moment)) / 60_000);
  if (minutes < 2) return "a moment ago";
  if (minutes < 60) return `${minutes} minutes ago`;
  const hours = Math.round(minutes / 60);
  if (hours < 24) return `${hours} hour${hours === 1 ? "" : "s"} ago`;
  const days = Math.round(hours / 24);
  return `${days} day${days === 1 ? "" : "s"} ago`;
}

/**
 * The attributes of a scrolling area the keyboard can reach: a Tab stop, so the arrow and page keys
 * scroll it, named as a region for assistive technology.
 */
export const scrollRegion = (label: string) => ({ role: "region", tabIndex: 0, "aria-label": label }) as const;

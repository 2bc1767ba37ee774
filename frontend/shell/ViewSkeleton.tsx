/** Stands in for a screen whose module is still loading. */
export function ViewSkeleton() {
  return <div className="view-skeleton" aria-busy="true" />;
}

import { departmentDotColour } from "./accessModel.js";

/** A department's colour as a small dot; unfilled for a department without one. */
export function DepartmentDot({ colour }: { colour: string | null }) {
  const paint = departmentDotColour(colour);
  return paint ? <span className="matrix-dot" aria-hidden="true" style={{ background: paint }} /> : <span className="matrix-dot is-empty" aria-hidden="true" />;
}

import type { ReactElement, SVGProps } from "react";
import { iconSet, type IconName, type Primitive } from "./iconSet";

function draw(primitive: Primitive, key: number): ReactElement {
  switch (primitive.kind) {
    case "line":
      return <line key={key} x1={primitive.x1} y1={primitive.y1} x2={primitive.x2} y2={primitive.y2} />;
    case "polyline":
      return <polyline key={key} points={primitive.points} />;
    case "polygon":
      return <polygon key={key} points={primitive.points} />;
    case "path":
      return <path key={key} d={primitive.d} />;
    case "circle":
      return <circle key={key} cx={primitive.cx} cy={primitive.cy} r={primitive.r} />;
    case "rect":
      return (
        <rect key={key} x={primitive.x} y={primitive.y} width={primitive.width} height={primitive.height} rx={primitive.rx} />
      );
  }
}

// Built once; every Icon of the same name shares these elements.
const glyphs = new Map<string, ReactElement[]>(
  Object.entries(iconSet).map(([name, primitives]) => [name, primitives.map(draw)]),
);

export interface IconProps extends SVGProps<SVGSVGElement> {
  name: IconName;
  size?: number;
}

// A glyph in the current text colour; an unknown name keeps its box and draws nothing.
export function Icon({ name, size = 16, ...drawing }: IconProps) {
  return (
    <svg
      width={size}
      height={size}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={1.8}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      {...drawing}
    >
      {glyphs.get(name)}
    </svg>
  );
}

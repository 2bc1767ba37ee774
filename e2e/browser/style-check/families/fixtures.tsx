import type { ComponentType } from "react";
import { RailFixture } from "./rail";
import { WorkFixture } from "./work";

// The fixture page of each style family, by the name the style check opens it with.
export const fixtures: Record<string, ComponentType> = {
  rail: RailFixture,
  work: WorkFixture,
};

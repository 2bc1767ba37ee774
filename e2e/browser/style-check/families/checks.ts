import type { Family } from "../expect";
import { rail } from "./rail.checks";
import { work } from "./work.checks";

// Style families in sheet order, each with its fixture page of the same name.
export const families: Family[] = [rail, work];

import type { Family } from "../expect";
import { businessAdmin } from "./businessAdmin.checks";
import { businessRegisters } from "./businessRegisters.checks";
import { businessViews } from "./businessViews.checks";
import { calendarSupport } from "./calendarSupport.checks";
import { documents } from "./documents.checks";
import { mailAdjacent } from "./mailAdjacent.checks";
import { payments } from "./payments.checks";
import { rail } from "./rail.checks";
import { records } from "./records.checks";
import { referenceEvidence } from "./referenceEvidence.checks";
import { references } from "./references.checks";
import { settingsFamily } from "./settingsFamily.checks";
import { settingsFrame } from "./settingsFrame.checks";
import { shippedScreens } from "./shippedScreens.checks";
import { work } from "./work.checks";

// Style families in sheet order, each with its fixture page of the same name; last, the screens'
// own components under the whole sheet.
export const families: Family[] = [
  rail,
  work,
  documents,
  settingsFrame,
  references,
  referenceEvidence,
  mailAdjacent,
  calendarSupport,
  settingsFamily,
  businessAdmin,
  records,
  payments,
  businessRegisters,
  businessViews,
  shippedScreens,
];

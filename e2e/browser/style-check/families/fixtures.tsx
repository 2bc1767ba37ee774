import type { ComponentType } from "react";
import { BusinessAdminFixture } from "./businessAdmin";
import { BusinessRegistersFixture } from "./businessRegisters";
import { BusinessViewsFixture } from "./businessViews";
import { CalendarSupportFixture } from "./calendarSupport";
import { DocumentsFixture } from "./documents";
import { MailAdjacentFixture } from "./mailAdjacent";
import { PaymentsFixture } from "./payments";
import { RailFixture } from "./rail";
import { RecordsFixture } from "./records";
import { ReferenceEvidenceFixture } from "./referenceEvidence";
import { ReferencesFixture } from "./references";
import { SettingsFamilyFixture } from "./settingsFamily";
import { SettingsFrameFixture } from "./settingsFrame";
import { ShippedScreensFixture } from "./shippedScreens";
import { WorkFixture } from "./work";

// The fixture page of each style family, by the name the style check opens it with.
export const fixtures: Record<string, ComponentType> = {
  rail: RailFixture,
  work: WorkFixture,
  documents: DocumentsFixture,
  "settings-frame": SettingsFrameFixture,
  references: ReferencesFixture,
  "reference-evidence": ReferenceEvidenceFixture,
  "mail-adjacent": MailAdjacentFixture,
  "calendar-support": CalendarSupportFixture,
  "settings-family": SettingsFamilyFixture,
  "business-admin": BusinessAdminFixture,
  records: RecordsFixture,
  payments: PaymentsFixture,
  "business-registers": BusinessRegistersFixture,
  "business-views": BusinessViewsFixture,
  "shipped-screens": ShippedScreensFixture,
};

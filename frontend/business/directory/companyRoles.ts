import { CompanyRole } from "../../core/contract/index.js";
import { capitalise } from "../../shell/memberText.js";

/** Every company role, in the order the forms offer them. */
export const companyRoles: readonly CompanyRole[] = CompanyRole.options;

/** A role as a word: "Customer", "Supplier". */
export const roleWord = (role: string): string => capitalise(role);

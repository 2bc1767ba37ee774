import { applyLocale } from "../core/i18n/index.js";
import { startApplication } from "./startApplication.js";

void startApplication(() => applyLocale());

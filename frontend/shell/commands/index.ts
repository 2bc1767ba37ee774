export { always, commandItem, keyed, withTarget } from "./command.js";
export type { Command, ItemLook } from "./command.js";
export * from "./appCommands.js";

import { invoke } from "./bridge.js";

// The host's mail connector: one process at a time, started with a worker key.

/** Starts the connector with these values; the host kills a connector it started before once this one runs. */
export async function startConnector(apiUrl: string, key: string, device: string): Promise<void> {
  await invoke("start_connector", { apiUrl, key, device });
}

/** Kills the recorded connector, if any. */
export async function stopConnector(): Promise<void> {
  await invoke("stop_connector");
}

/** Whether the host holds a running connector; the command's answer, read strictly. */
export async function connectorRunning(): Promise<boolean> {
  return (await invoke("connector_running")) === true;
}

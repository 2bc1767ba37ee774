export { ConnectorSupervisor, connectorDeviceLabel, isConnectorRunning } from "./connectorSupervisor.js";

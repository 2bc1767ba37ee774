import { Component, type ReactNode } from "react";
import { errorText } from "../core/errorText.js";
import { Icon } from "../styles/icons/Icon.js";

interface Props {
  /** "pane" for a pane of a workspace; anything else is the application scope. */
  scope?: string;
  /** A change of this value clears a caught error and renders the children again. */
  resetKey?: unknown;
  children?: ReactNode;
}

interface State {
  error: unknown;
  caught: boolean;
  resetKey: unknown;
}

export class ErrorBoundary extends Component<Props, State> {
  override state: State = { error: null, caught: false, resetKey: this.props.resetKey };

  static getDerivedStateFromError(error: unknown): Partial<State> {
    return { error, caught: true };
  }

  static getDerivedStateFromProps(props: Props, state: State): Partial<State> | null {
    if (Object.is(props.resetKey, state.resetKey)) return null;
    return { error: null, caught: false, resetKey: props.resetKey };
  }

  override render() {
    if (!this.state.caught) return this.props.children;
    const message = errorText(this.state.error);
    if (this.props.scope === "pane") {
      return (
        <div className="pane-error" role="alert">
          <Icon name="alert" size={22} />
          <p>
            <strong>This screen could not be shown</strong>
          </p>
          <p className="muted small">{message}</p>
          <button type="button" className="btn-secondary" onClick={() => this.setState({ error: null, caught: false })}>
            Try again
          </button>
        </div>
      );
    }
    return (
      <div className="centered-screen">
        <div className="auth-card">
          <h1>Something went wrong</h1>
          <p className="crash-detail">{message}</p>
          <button type="button" onClick={() => window.location.reload()}>
            Reload Zarim
          </button>
        </div>
      </div>
    );
  }
}

import { Component, lazy, Suspense, useState, type ComponentType, type ReactNode } from "react";
import { ErrorState } from "./StateCards.js";
import { loadProductSheet } from "../styles/productSheet.js";
import { ViewSkeleton } from "./ViewSkeleton.js";

// Marks a module that did not arrive, so that only that failure is answered here.
class ModuleLoadFailure extends Error {}

interface FailureProps {
  onRetry(): void;
  children: ReactNode;
}

// Any other failure goes on to the boundaries above.
class LoadFailureBoundary extends Component<FailureProps, { error: unknown; caught: boolean }> {
  override state = { error: null as unknown, caught: false };

  static getDerivedStateFromError(error: unknown) {
    return { error, caught: true };
  }

  override render() {
    if (!this.state.caught) return this.props.children;
    if (!(this.state.error instanceof ModuleLoadFailure)) throw this.state.error;
    const retry = () => {
      this.setState({ error: null, caught: false });
      this.props.onRetry();
    };
    return <ErrorState message="This part of Zarim could not be loaded." onRetry={retry} />;
  }
}

/** How long a module that failed to arrive is waited for before it is asked for again, once. */
export const moduleRetryDelayMs = 1500;

// A module that times out while the backend keeps the connection busy often arrives when asked again.
async function loadedOrRetried<T>(load: () => Promise<T>): Promise<T> {
  try {
    return await load();
  } catch {
    await new Promise((resolve) => setTimeout(resolve, moduleRetryDelayMs));
    return load();
  }
}

/**
 * A component whose module arrives the first time it is shown, with the product sheet: the
 * skeleton (or the given stand-in) shows meanwhile, a module that fails to arrive is asked for
 * once more, and one that still fails shows an error with a retry in its own place, the rest of
 * the window kept.
 */
export function onFirstUse<Props extends object>(load: () => Promise<ComponentType<Props>>, placeholder: ReactNode = <ViewSkeleton />): ComponentType<Props> {
  const loader = () =>
    lazy(() =>
      Promise.all([loadedOrRetried(load), loadProductSheet()]).then(
        ([component]) => ({ default: component }),
        (failure: unknown) => {
          throw new ModuleLoadFailure("module did not load", { cause: failure });
        },
      ),
    );
  let Loaded = loader();
  return function LoadedOnFirstUse(props: Props) {
    const [, setAttempt] = useState(0);
    const retry = () => {
      Loaded = loader();
      setAttempt((attempt) => attempt + 1);
    };
    return (
      <LoadFailureBoundary onRetry={retry}>
        <Suspense fallback={placeholder}>
          <Loaded {...props} />
        </Suspense>
      </LoadFailureBoundary>
    );
  };
}

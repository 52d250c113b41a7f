// What the viewport draws over the world: the slingshot of a launch, the
// preview of the body about to be created, and the status lines.
#pragma once

// While a launch is drawn: the line to the mouse, the aim arrow and the speed.
void DrawSlingshot();
// The outline of the body a click would create, on the launch point or under the mouse.
void DrawCreationPreview();
// Time, body count and zoom; the pause notice; the transient message; the placement prompt.
void DrawStatusText();

// World radius of the body the current tool and template would create.
double PreviewRadius();

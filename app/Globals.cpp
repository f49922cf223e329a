// Globals of the application module.

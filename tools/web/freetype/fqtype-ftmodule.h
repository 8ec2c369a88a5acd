/* The FreeType modules that the page's build registers: the app opens TrueType fonts
   only, so the drivers of other formats (CFF, Type 1, BDF, PCF, ...) and the
   compressed-stream readers stay out of the program. */
FT_USE_MODULE(FT_Module_Class, autofit_module_class)
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Module_Class, psnames_module_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
/* EOF */
